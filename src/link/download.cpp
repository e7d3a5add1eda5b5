#include "download.h"

#include "atomicfile.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr std::uint8_t CommandLogin = 8;
constexpr std::uint8_t CommandRead = 60;
constexpr std::uint8_t ReplyLogin = 8;
constexpr std::uint8_t ReplyData = 60;
constexpr std::uint8_t ReplyEnd = 253;
constexpr std::uint8_t ReplyBusy = 244;
constexpr std::uint32_t NewLogs = 0xFFFFFF;
constexpr std::uint8_t ChecksumRecord = 254;

// A request is repeated after this many ticks without an accepted reply
// (the counter runs 0..101, about two seconds at 20 ms).
constexpr std::uint8_t WaitLimit = 100;
// More request periods without an answer (or unexpected replies) in a row
// than this end the download; every accepted reply starts the count anew, so
// that a long download over a lossy network is not ended by losses spread
// over its whole length.
constexpr std::uint8_t TimeoutLimit = 10;

std::uint32_t le32(const char *p)
{
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

} // namespace

LogDownload::LogDownload(const DownloadSettings &settings, std::uint8_t &fileCounter, DownloadSender sender,
                         QObject *parent)
    : QObject(parent), m_settings(settings), FileCounter(fileCounter), m_sender(std::move(sender))
{
}

LogDownload::~LogDownload() = default;

void LogDownload::FormShow()
{
    setProgress(tx(TextId::SBitteWarten));
    WaitTicks = 0;
    Timeouts = 0;
    m_timeoutsTotal = 0;
    State = StateLogin;
    m_failureShown = false;
    m_written.clear();
    m_unwritten.clear();
}

void LogDownload::FormClose()
{
    State = StateFinished;
}

void LogDownload::Timer1Timer()
{
    if (State != StateFinished && WaitTicks == 0)
        SendRequest();
    else if (State == StateFinished)
        emit finished();

    if (WaitTicks > WaitLimit) {
        WaitTicks = 0;
        countTimeout();
    } else {
        ++WaitTicks;
    }
}

// An 8-bit count that wrapped would let a flood of unexpected replies undo
// the abort limit; it stops at 255 instead.
void LogDownload::countTimeout()
{
    if (Timeouts < 255)
        ++Timeouts;
    ++m_timeoutsTotal;
}

QByteArray LogDownload::header(std::uint8_t command) const
{
    QByteArray request = m_settings.devicePassword.left(4);
    request.append(QByteArray(4 - request.size(), '\0'));
    request.append('\0').append('\0').append(char(command));
    return request;
}

void LogDownload::SendRequest()
{
    if (Timeouts > TimeoutLimit)
        State = StateFailed;

    QByteArray request;
    auto readRequest = [this](std::uint32_t log, std::uint16_t block) {
        QByteArray r = header(CommandRead);
        r.append(char(log >> 16)).append(char(log >> 8)).append(char(log));
        r.append(char(block >> 8)).append(char(block));
        r.append('\0');
        return r;
    };

    switch (State) {
    case StateLogin:
        request = header(CommandLogin) + m_settings.devicePassword.left(4);
        request.append(QByteArray(11 - request.size(), '\0'));
        request.append('\0');
        break;
    case StateStartAll:
    case StateStartNew:
        LogData.clear();
        LogNo = 0;
        BlockNo = 0;
        request = readRequest(State == StateStartAll ? 0 : NewLogs, 0);
        break;
    case StateReading:
        if (BlockNo == 0)
            LogData.clear();
        request = readRequest(LogNo, BlockNo);
        setProgress(tx(TextId::SLadeBlock) + QString::number(BlockNo) + QStringLiteral("..."));
        break;
    case StateFailed:
        // The message is shown once; ticks that come while it is open send
        // nothing and show nothing.
        if (!m_failureShown) {
            m_failureShown = true;
            emit failed();
            State = StateFinished;
        }
        return;
    default:
        return;
    }
    send(request);
}

void LogDownload::send(const QByteArray &request)
{
    const quint16 port = quint16(m_settings.devicePort);
    if (m_settings.useBroadcast) {
        if (m_sender.Broadcast)
            m_sender.Broadcast(request, port);
    } else if (m_sender.SendBuffer) {
        m_sender.SendBuffer(m_settings.deviceIp, port, request);
    }
}

void LogDownload::DownloadUDPRead(const QByteArray &datagram, const QString &PeerIP, quint16 PeerPort)
{
    if (!m_settings.useBroadcast && (int(PeerPort) != m_settings.devicePort || PeerIP != m_settings.deviceIp))
        return;

    // Bytes are read in order, each tested against the length; a reply that
    // ends before a byte the handling needs stops there, keeping what was
    // changed before.
    const qsizetype n = datagram.size();
    const auto byte = [&datagram](qsizetype i) { return std::uint8_t(datagram[i]); };
    if (n < 4)
        return;
    if (byte(3) == ReplyBusy) {
        WaitTicks = 0;
        return;
    }
    const std::uint8_t code = byte(2);
    if (code == ReplyLogin) {
        if (State == StateLogin && byte(3) == 1) {
            State = DownloadAll ? StateStartAll : StateStartNew;
            WaitTicks = 0;
            Timeouts = 0;
        }
        return;
    }
    if (code == ReplyData) {
        if (State == StateStartAll || State == StateStartNew)
            State = StateReading;
        else if (State != StateReading)
            return;
        if (n < 10)
            return;
        std::uint32_t log = std::uint32_t(byte(3)) << 16 | std::uint32_t(byte(4)) << 8 | byte(5);
        const std::uint16_t block = std::uint16_t(byte(6) << 8 | byte(7));
        const std::uint16_t next = std::uint16_t(byte(8) << 8 | byte(9));
        if (log == NewLogs)
            log = 0;
        if (block != BlockNo || log != LogNo)
            return;
        // The data runs from byte 10 to the byte before the final one. A reply
        // of exactly 10 bytes has neither: it is taken as a block without data.
        if (n > 11)
            LogData.append(datagram.constData() + 10, n - 11);
        if (next == 0) {
            SaveLog(LogData);
            LogNo = (LogNo + 1) & 0xFFFFFF;
            BlockNo = 0;
        } else {
            BlockNo = next;
        }
        WaitTicks = 0;
        Timeouts = 0;
        return;
    }
    if (code == ReplyEnd) {
        State = StateFinished;
        WaitTicks = 0;
        Timeouts = 0;
        return;
    }
    countTimeout();
}

DownloadLogInfo LogDownload::scanLog(const QByteArray &records)
{
    DownloadLogInfo info;
    for (qsizetype at = 0; at + 8 <= records.size(); at += 8) {
        const char *r = records.constData() + at;
        const std::int32_t value = std::int32_t(le32(r + 1));
        switch (std::uint8_t(r[0])) {
        case 2:
        case 241:
            info.cycleNumber = value;
            break;
        case 3:
            info.deviceNumber = value;
            info.machineType = std::uint8_t(r[5]);
            break;
        case 176:
        case 191:
        case 224:
        case 228:
        case 240:
            info.complete = true;
            break;
        case 225:
            info.cycleNumber = value;
            info.filter = true;
            break;
        case 226:
        case 230:
            info.deviceNumber = value;
            break;
        case 227:
        case 231:
        case 243:
            info.machineType = std::uint8_t(r[7]);
            break;
        case 229:
            info.cycleNumber = value;
            info.serviceKit = true;
            break;
        case 242:
            info.deviceNumber = value;
            info.cartridge = true;
            break;
        default:
            break;
        }
    }
    return info;
}

// Negative and long numbers keep the printf widths ("-0000042", ten digits):
// the name grows, but it holds only digits, "-", "_" and the marks, so it
// never leaves the log folder; nothing is cut, so ".blg" always stays.
QString LogDownload::logFileName(std::uint8_t counter, const DownloadLogInfo &info)
{
    QString name = QString::asprintf("%03d_%09d_%03d_%05d", int(counter), int(info.deviceNumber),
                                     int(info.machineType), int(info.cycleNumber));
    if (info.filter)
        name += QLatin1Char('f');
    if (info.cartridge)
        name += QStringLiteral("ve");
    if (info.serviceKit)
        name += QLatin1Char('s');
    return name + QStringLiteral(".blg");
}

// The name's whole four-byte groups, then every complete record but a
// checksum record: the sum the log file reader compares with the last
// checksum record. A controller does not send checksum records; should one
// come, it is left out of the sum as the reader leaves it out, so that the
// file is still read as intact.
std::uint32_t LogDownload::checksum(const QString &name, const QByteArray &records)
{
    const QByteArray n = name.toLatin1();
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i + 4 <= n.size(); i += 4)
        sum += le32(n.constData() + i);
    for (qsizetype at = 0; at + 8 <= records.size(); at += 8) {
        const char *r = records.constData() + at;
        if (std::uint8_t(r[0]) != ChecksumRecord)
            sum += le32(r) + le32(r + 4);
    }
    return sum;
}

bool LogDownload::SaveLog(const QByteArray &data)
{
    const DownloadLogInfo info = scanLog(data);
    if (!info.complete)
        return false;

    const QString name = logFileName(FileCounter, info);
    ++FileCounter; // wraps from 255 to 0

    // Bytes after the last whole record are no record: the reader would skip
    // them, but they would push the checksum record out of step, so they are
    // left out.
    QByteArray file = data.left(data.size() / 8 * 8);
    const std::uint32_t sum = checksum(name, file);
    file.append(char(ChecksumRecord));
    for (int shift = 0; shift < 32; shift += 8)
        file.append(char(sum >> shift));
    file.append(QByteArray(3, '\0'));

    // Written whole or not at all. The log folder is made when it is missing,
    // one level only: a working directory that has gone (an unmounted share)
    // is not made again on the local disk. A file that still cannot be
    // written is reported, and the download goes on.
    const QString folder = QDir(m_settings.workDir).filePath(QStringLiteral("Logs"));
    const QString path = QDir(folder).filePath(name);
    QString error;
    const bool folderReady = QFileInfo(folder).isDir() || (QFileInfo(m_settings.workDir).isDir() &&
                                                           QDir(m_settings.workDir).mkdir(QStringLiteral("Logs")));
    if (!folderReady || !writeFileAtomically(path, file, &error)) {
        if (error.isEmpty())
            error = QStringLiteral("cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(folder));
        m_unwritten << name;
        emit logNotSaved(name, error);
        return false;
    }
    m_written << path;
    m_last = tx(TextId::SImportierterProzess) + QString::number(info.cycleNumber);
    emit lastChanged(m_last);
    emit logSaved(path);
    return true;
}

void LogDownload::setProgress(const QString &text)
{
    m_progress = text;
    emit progressChanged(text);
}
