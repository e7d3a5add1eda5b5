#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <cstdint>

namespace LogGen {

// The marks that a downloaded log's file name carries before ".blg".
enum class Mark
{
    Filter = 1,     // "f": a filter cleaning (record 225)
    Cartridge = 2,  // "ve": a cartridge change (record 242)
    ServiceKit = 4, // "s": a service kit (record 229)
};
Q_DECLARE_FLAGS(Marks, Mark)
Q_DECLARE_OPERATORS_FOR_FLAGS(Marks)

// What the download takes from a log's records to name its file.
struct DownloadInfo
{
    std::int32_t deviceNumber = 0;
    std::uint8_t machineType = 0;
    std::int32_t cycleNumber = 0;
    Marks marks;
    // A log without a result record (176, 191) or an event time record
    // (224, 228, 240) is not written by the download.
    bool complete = false;
};

// Ways to damage a log file for tests of the reader's refusal.
enum class Damage
{
    None,
    Checksum,  // the stored checksum is off by a non-zero amount
    Truncated, // cut in the middle of a record, so the last records and the checksum record are missing
};

// A log file as the download writes it: name and bytes with the checksum record.
struct LogFile
{
    QString name;
    QByteArray bytes;
};

// Reads the records of a log (without its checksum record) as the download does.
DownloadInfo downloadInfo(const QByteArray &log);

// The download's file name: counter "%03d_", device "%09d", "_%03d" machine
// type, "_%05d" cycle, the marks "f", "ve", "s" in this order, ".blg".
// The counter is taken as given; the download's own counter wraps from 255 to 0.
QString downloadFileName(int counter, std::int32_t deviceNumber, int machineType, std::int32_t cycleNumber,
                         Marks marks = {});
QString downloadFileName(int counter, const DownloadInfo &info);

// The checksum that a file of these complete records needs under `fileName`
// (name with extension, no folder), counting every complete record whatever
// its type, as the download does.
std::uint32_t downloadChecksum(const QByteArray &log, const QString &fileName);

// The log followed by its checksum record for `fileName`.
QByteArray withChecksum(const QByteArray &log, const QString &fileName);

// A copy of an intact file (log and checksum record) damaged as asked;
// `seed` chooses where a file is cut.
QByteArray damaged(const QByteArray &file, Damage damage, std::uint32_t seed = 1);

// The file that a download with counter `counter` makes of `log`: its name
// and its bytes with the checksum record, then damaged as asked.
LogFile makeLogFile(int counter, const QByteArray &log, Damage damage = Damage::None, std::uint32_t seed = 1);

// Writes `bytes` unchanged to `dir`/`name`, replacing a file of that name and
// creating `dir` when it is missing. On failure returns false and, when
// `error` is given, says why.
bool writeLog(const QString &dir, const QString &name, const QByteArray &bytes, QString *error = nullptr);

} // namespace LogGen
