// The log download's reply handling on arbitrary sequences of datagrams and
// ticks. Whatever the controller sends, the download stays in its states,
// writes only into the log folder, and every file it writes is named as the
// download names files and is read back as intact.
#include "download.h"
#include "logreader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

const QString Ip = QStringLiteral("127.0.0.2");
constexpr quint16 Port = 4000;

// Reads the fuzz bytes front to back: byte() returns 0 once they are used up and take(n) clips n
// to what is left, so any input length can be consumed.
struct Input
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    QByteArray take(size_t n)
    {
        n = std::min(n, size - at);
        QByteArray b(reinterpret_cast<const char *>(data + at), qsizetype(n));
        at += n;
        return b;
    }
};

// Builds a data reply: two zero bytes, the byte 60, the low 24 bits of the log number big-endian,
// block and next as two big-endian bytes each, the payload and a closing zero; log 0x010203 with
// block 5 starts 00 00 3C 01 02 03 00 05.
QByteArray dataReply(std::uint32_t log, std::uint16_t block, std::uint16_t next, const QByteArray &payload)
{
    QByteArray r;
    r.append('\0').append('\0').append(char(60));
    r.append(char(log >> 16)).append(char(log >> 8)).append(char(log));
    r.append(char(block >> 8)).append(char(block)).append(char(next >> 8)).append(char(next));
    return r + payload + char(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // These are made once per process and shared by all inputs; the log folder is emptied at the
    // end of each run so the next input starts without files.
    static int argc = 1;
    static char name[] = "fuzz_download";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir work;
    static const QRegularExpression fileName(
        QStringLiteral("^[0-9]{3}_-?[0-9]{8,10}_[0-9]{3}_-?[0-9]{4,10}(f)?(ve)?(s)?\\.blg$"));
    const QString logs = QDir(work.path()).filePath(QStringLiteral("Logs"));

    Input in{data, size};
    DownloadSettings settings;
    settings.workDir = work.path();
    settings.deviceIp = Ip;
    settings.devicePort = Port;
    settings.devicePassword = "5829";
    // The first byte sets the mode (bit 0 download all, bit 1 broadcast), the second the starting
    // counter, kept to check the count at the end.
    const uint8_t mode = in.byte();
    settings.useBroadcast = mode & 2;
    std::uint8_t counter = in.byte();
    const std::uint8_t firstCounter = counter;
    int requests = 0;
    DownloadSender sender;
    // Every request must go to the controller's address and port and be 12 or 13 bytes long;
    // anything else ends the run.
    sender.SendBuffer = [&](const QString &host, quint16 port, const QByteArray &bytes) {
        if (host != Ip || port != Port || (bytes.size() != 12 && bytes.size() != 13))
            std::abort();
        ++requests;
    };
    sender.Broadcast = [&](const QByteArray &bytes, quint16 port) {
        if (port != Port || (bytes.size() != 12 && bytes.size() != 13))
            std::abort();
        ++requests;
    };
    LogDownload download(settings, counter, sender);
    int failures = 0;
    QObject::connect(&download, &LogDownload::failed, [&] { ++failures; });
    QStringList written;
    int unwritten = 0;
    QObject::connect(&download, &LogDownload::logSaved, [&](const QString &path) { written << path; });
    QObject::connect(&download, &LogDownload::logNotSaved, [&] { ++unwritten; });
    download.setDownloadAll(mode & 1);
    download.FormShow();

    int shows = 1;
    while (in.more()) {
        // Each step byte picks one of nine actions: ticks, raw datagrams, a reply for the expected
        // block, one for an unknown log, closing and reopening, a datagram from another sender, or
        // one of three fixed short replies.
        switch (in.byte() % 9) {
        case 0:
            // n runs down to 0 inclusive, so a byte of 0 to 255 gives 1 to 256 ticks.
            for (int n = in.byte(); n >= 0; --n)
                download.Timer1Timer();
            break;
        case 1:
            download.DownloadUDPRead(in.take(in.byte() * 4), Ip, Port);
            break;
        case 2: {
            // The block that is expected, so that logs complete.
            const std::uint16_t next = std::uint16_t(in.byte() << 8 | in.byte());
            const QByteArray payload = in.take(size_t(in.byte()) * 8 + in.byte() % 8);
            // The reply carries the download's current log and block numbers, so it matches what
            // it waits for and logs can complete.
            download.DownloadUDPRead(dataReply(download.logNo(), download.blockNo(), next, payload), Ip,
                                     Port);
            break;
        }
        case 3: {
            const QByteArray payload = in.take(size_t(in.byte()) * 8);
            download.DownloadUDPRead(dataReply(0xFFFFFF, 0, 0, payload), Ip, Port);
            break;
        }
        case 4:
            download.FormClose();
            download.setDownloadAll(in.byte() & 1);
            download.FormShow();
            ++shows;
            break;
        case 5:
            download.DownloadUDPRead(in.take(in.byte()), QStringLiteral("127.0.0.3"), quint16(in.byte()));
            break;
        case 6:
            download.DownloadUDPRead(QByteArray("\0\0\x08\x01", 4), Ip, Port);
            break;
        case 7:
            download.DownloadUDPRead(QByteArray("\0\0\xFD\0", 4), Ip, Port);
            break;
        default:
            download.DownloadUDPRead(QByteArray("\0\0\x3C\xF4", 4), Ip, Port);
            break;
        }
        // After every step the state stays within 0 to 5, the wait stays at most 101 ticks, and
        // there is at most one failure per show.
        if (download.state() < 0 || download.state() > 5 || download.waitTicks() > 101 || failures > shows)
            std::abort();
    }

    // Only the log folder gets files, each named as the download names
    // them and intact; the counter moved once per complete log.
    const QStringList top = QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    if (!(top.isEmpty() || top == QStringList(QStringLiteral("Logs"))))
        std::abort();
    // The 8-bit counter must have moved once per saved or unsaved log: start 250 with 7 logs must
    // end at 1.
    if (std::uint8_t(firstCounter + written.size() + unwritten) != counter)
        std::abort();
    for (const QString &path : written) {
        const QString file = QFileInfo(path).fileName();
        // Each saved file must lie directly in the log folder, match the name pattern and read
        // back through ReadLogFile.
        if (QFileInfo(path).absolutePath() != QFileInfo(logs).absoluteFilePath() ||
            !fileName.match(file).hasMatch())
            std::abort();
        sctLogInfo info;
        CurveSamples samples;
        if (!ReadLogFile(logs, file, info, samples, nullptr))
            std::abort();
    }
    for (const QString &file : QDir(logs).entryList(QDir::Files))
        QFile::remove(QDir(logs).filePath(file));
    (void)requests;
    return 0;
}
