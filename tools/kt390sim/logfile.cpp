/*
 * Turns generated record streams into files as the download stores them. downloadInfo scans the
 * fixed-size records for the device number, machine type, cycle number and name marks, and
 * downloadFileName formats these behind a counter. withChecksum appends a checksum record computed
 * over that name and every complete record, damaged can then corrupt the result, and makeLogFile
 * chains the steps in this order because the checksum depends on the name. writeLog stores the
 * bytes through QSaveFile.
 */
#include "logfile.h"

#include "noise.h"

#include <QDir>
#include <QSaveFile>
#include <logformat.h>

namespace LogGen {
namespace {

using namespace LogFormat;

const unsigned char *bytesOf(const QByteArray &data, qsizetype offset)
{
    return reinterpret_cast<const unsigned char *>(data.constData()) + offset;
}

// Stores `v` least significant byte first, so 0x01020304 becomes 04 03 02 01; the caller must
// leave four bytes of room from `offset`.
void put32(QByteArray &data, qsizetype offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

DownloadInfo downloadInfo(const QByteArray &log)
{
    DownloadInfo info;
    // Only whole records are read, so a trailing partial record is ignored; a later record of the
    // same kind overwrites what an earlier one set.
    for (qsizetype i = 0; i + qsizetype(RecordSize) <= log.size(); i += RecordSize) {
        const unsigned char *rec = bytesOf(log, i);
        // Bytes 1 to 4 of a record, read as a signed 32-bit value.
        const auto value = std::int32_t(readU32(rec + 1));
        switch (rec[0]) {
        case RecCycle:
        case RecCartridgeCycle:
            info.cycleNumber = value;
            break;
        case RecDevice:
            info.deviceNumber = value;
            info.machineType = rec[5];
            break;
        case RecResult:
        case RecResultAlt:
        case RecFilterTime:
        case RecServiceTime:
        case RecCartridgeTime:
            info.complete = true;
            break;
        case RecFilterCycle:
            info.cycleNumber = value;
            info.marks |= Mark::Filter;
            break;
        case RecFilterDevice:
        case RecServiceDevice:
            info.deviceNumber = value;
            break;
        case RecFilterVersion:
        case RecServiceVersion:
        case RecCartridgeVersion:
            // Event version records carry the machine type in byte 7, while the process device
            // record carries it in byte 5.
            info.machineType = rec[7];
            break;
        case RecServiceCycle:
            info.cycleNumber = value;
            info.marks |= Mark::ServiceKit;
            break;
        case RecCartridgeDevice:
            info.deviceNumber = value;
            info.marks |= Mark::Cartridge;
            break;
        default:
            break;
        }
    }
    return info;
}

QString downloadFileName(int counter, std::int32_t deviceNumber, int machineType, std::int32_t cycleNumber,
                         Marks marks)
{
    // Counter 7, device 123456, type 0, cycle 1 gives "007_000123456_000_00001"; the widths are
    // minimums, so larger values make the name longer.
    QString name =
        QString::asprintf("%03d_%09d_%03d_%05d", counter, int(deviceNumber), machineType, int(cycleNumber));
    if (marks.testFlag(Mark::Filter))
        name += QLatin1String("f");
    if (marks.testFlag(Mark::Cartridge))
        name += QLatin1String("ve");
    if (marks.testFlag(Mark::ServiceKit))
        name += QLatin1String("s");
    return name + QLatin1String(".blg");
}

QString downloadFileName(int counter, const DownloadInfo &info)
{
    return downloadFileName(counter, info.deviceNumber, info.machineType, info.cycleNumber, info.marks);
}

std::uint32_t downloadChecksum(const QByteArray &log, const QString &fileName)
{
    const QByteArray name = fileName.toLatin1();
    // The sum starts from the Latin-1 name bytes and adds each record's checksum in unsigned
    // 32-bit arithmetic, so overflow wraps around.
    std::uint32_t sum = nameChecksum(name.constData(), std::size_t(name.size()));
    for (qsizetype i = 0; i + qsizetype(RecordSize) <= log.size(); i += RecordSize)
        sum += recordChecksum(bytesOf(log, i));
    return sum;
}

QByteArray withChecksum(const QByteArray &log, const QString &fileName)
{
    QByteArray file = log;
    // The checksum is taken over `log` alone, before the checksum record is appended; the appended
    // record is its type byte, seven zero bytes, and then the sum in bytes 1 to 4.
    const qsizetype at = file.size();
    file.append(char(RecChecksum));
    file.append(7, '\0');
    put32(file, at + 1, downloadChecksum(log, fileName));
    return file;
}

QByteArray damaged(const QByteArray &file, Damage damage, std::uint32_t seed)
{
    QByteArray out = file;
    Noise noise(seed);
    switch (damage) {
    case Damage::None:
        break;
    case Damage::Checksum:
        // Adds 1 to 255 to the stored sum of each checksum record found on a record boundary; a
        // file without one is left unchanged.
        for (qsizetype i = 0; i + qsizetype(RecordSize) <= out.size(); i += RecordSize) {
            if (std::uint8_t(out[i]) == RecChecksum)
                put32(out, i + 1, readU32(bytesOf(out, i + 1)) + std::uint32_t(noise.between(1, 255)));
        }
        break;
    case Damage::Truncated: {
        // Cut within a record of the log's second half: the checksum record is always lost.
        const qsizetype records = out.size() / qsizetype(RecordSize);
        // With fewer than two records there is no log half to cut into, so at most one byte is
        // kept.
        if (records < 2) {
            out.truncate(out.isEmpty() ? 0 : 1);
            break;
        }
        // `last` stops before the final record, so the cut always drops it. With 10 records,
        // `last` is 8, and the cut falls in a record from 4 to 8, keeping part of that record.
        const qsizetype last = records - 2;
        const qsizetype cutRecord = noise.between(int(last / 2), int(last));
        out.truncate(cutRecord * qsizetype(RecordSize) + noise.between(1, int(RecordSize) - 1));
        break;
    }
    }
    return out;
}

LogFile makeLogFile(int counter, const QByteArray &log, Damage damage, std::uint32_t seed)
{
    LogFile file;
    file.name = downloadFileName(counter, downloadInfo(log));
    file.bytes = damaged(withChecksum(log, file.name), damage, seed);
    return file;
}

bool writeLog(const QString &dir, const QString &name, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(dir);
        return false;
    }
    QSaveFile file(QDir(dir).filePath(name));
    // A short write also counts as failure; without commit, QSaveFile leaves any existing file of
    // that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

} // namespace LogGen
