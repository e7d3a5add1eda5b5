/*
 * Simulates a controller on a 127.x address over UDP. start validates the options, loads the .blg
 * logs as raw records and binds the sockets; from then on readyRead signals drive everything. Text
 * datagrams go from readText to answerText, which replies on the unicast text socket. Block
 * datagrams go from readBlock to answerBlock, which keeps a Session per sender, chooses the log
 * and builds data replies with dataReply. Every block reply passes through reply, where the drop,
 * duplicate and delay shares apply. All random choices draw from the one seeded m_random in call
 * order, so the same options and the same sequence of requests give the same replies.
 */
#include "controllersim.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace Kt390Sim {
namespace {

constexpr quint8 CodeLogin = 8;
constexpr quint8 CodeRead = 60;
constexpr quint8 CodeEnd = 253;
constexpr quint8 Busy = 244;
constexpr quint8 CodeUnknown = 77;
// A read request with log number FF FF FF asks for the new logs; inside its session it stands for
// position 0.
constexpr std::uint32_t NewLogs = 0xFFFFFF;

QByteArray passwordBytes(const QByteArray &password)
{
    // Cuts or pads the password to exactly the four bytes of the password field in block requests:
    // "12" becomes "12\0\0" and "123456" becomes "1234".
    QByteArray p = password.left(4);
    p.append(QByteArray(4 - p.size(), '\0'));
    return p;
}

QString senderKey(const QHostAddress &address, quint16 port)
{
    // Key for m_sessions; the port is part of it, so two clients on one address keep separate
    // sessions.
    return address.toString() + QLatin1Char(':') + QString::number(port);
}

bool isLoopback(const QHostAddress &address)
{
    bool ok = false;
    const quint32 ip4 = address.toIPv4Address(&ok);
    return ok && (ip4 >> 24) == 127;
}

} // namespace

// m_random is seeded once here, so setFaults continues the sequence instead of restarting it.
ControllerSim::ControllerSim(const ControllerOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_random(options.seed)
{
}

ControllerSim::~ControllerSim() = default;

QByteArray ControllerSim::rawRecords(const QByteArray &file)
{
    QByteArray records;
    records.reserve(file.size());
    // Walks the file in 8-byte records and drops a trailing part shorter than 8 bytes, so a
    // 20-byte file yields at most two records; records whose first byte is 254 are skipped.
    for (qsizetype at = 0; at + 8 <= file.size(); at += 8) {
        if (quint8(file[at]) != 254)
            records.append(file.constData() + at, 8);
    }
    return records;
}

bool ControllerSim::start(QString *error)
{
    // Checked before any log is read or socket opened, so a refused address leaves nothing bound.
    if (!isLoopback(m_options.address)) {
        *error = QStringLiteral("the simulator binds to loopback addresses (127.x.x.x) only, not \"%1\"")
                     .arg(m_options.address.toString());
        return false;
    }
    if (m_options.blockSize < 1 || m_options.blockSize > 8180) {
        *error = QStringLiteral("the block size lies between 1 and 8180 bytes");
        return false;
    }
    const quint32 ip4 = m_options.address.toIPv4Address();
    m_name = m_options.deviceName.isEmpty() ? QStringLiteral("KT390 ") + m_options.address.toString()
                                            : m_options.deviceName;
    m_mac = m_options.mac.isEmpty() ? QString::asprintf("00-50-C2-%02X-%02X-%02X", (ip4 >> 16) & 0xFF,
                                                        (ip4 >> 8) & 0xFF, ip4 & 0xFF)
                                    : m_options.mac;

    if (!m_options.logDir.isEmpty()) {
        const QDir dir(m_options.logDir);
        if (!dir.exists()) {
            *error = QStringLiteral("no folder \"%1\"").arg(m_options.logDir);
            return false;
        }
        // Files load in name order, and that index order is what an all-logs session serves.
        const QStringList names = dir.entryList({QStringLiteral("*.blg")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read \"%1\": %2").arg(file.fileName(), file.errorString());
                return false;
            }
            const QByteArray records = rawRecords(file.readAll());
            // Block numbers are 16 bits; with 512-byte blocks a log of 65535 × 512 bytes or more
            // is refused.
            if (records.size() / m_options.blockSize >= 0xFFFF) {
                *error = QStringLiteral("\"%1\" needs more than 65535 blocks").arg(name);
                return false;
            }
            // m_logs and m_logNames stay parallel, one entry per file, and the log index used by
            // sessions and m_fetched indexes both.
            m_logs << records;
            m_logNames << name;
        }
    }

    // With these flags the wildcard socket and the socket on the own address can both hold the
    // text port, and other simulators on other 127.x addresses can bind it as well.
    const auto bindMode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (m_options.textPort != 0) {
        m_textWildcard = new QUdpSocket(this);
        m_text = new QUdpSocket(this);
        if (!m_textWildcard->bind(QHostAddress::AnyIPv4, m_options.textPort, bindMode) ||
            !m_text->bind(m_options.address, m_options.textPort, bindMode)) {
            *error = QStringLiteral("cannot bind the text port %1: %2")
                         .arg(m_options.textPort)
                         .arg(m_textWildcard->errorString() + QLatin1Char(' ') + m_text->errorString());
            return false;
        }
        connect(m_textWildcard, &QUdpSocket::readyRead, this, [this] { readText(m_textWildcard, true); });
        connect(m_text, &QUdpSocket::readyRead, this, [this] { readText(m_text, false); });
    }
    // The block socket binds without sharing; with blockPort 0 the system picks a port, which
    // blockPort() then reports.
    m_block = new QUdpSocket(this);
    if (!m_block->bind(m_options.address, m_options.blockPort)) {
        *error = QStringLiteral("cannot bind the block port %1: %2")
                     .arg(m_options.blockPort)
                     .arg(m_block->errorString());
        return false;
    }
    connect(m_block, &QUdpSocket::readyRead, this, &ControllerSim::readBlock);
    return true;
}

void ControllerSim::setFaults(const ControllerOptions &options)
{
    m_options.drop = options.drop;
    m_options.duplicate = options.duplicate;
    m_options.delay = options.delay;
    m_options.delayMs = options.delayMs;
    m_options.busy = options.busy;
    m_options.wrongLog = options.wrongLog;
    m_options.wrongBlock = options.wrongBlock;
    m_options.junk = options.junk;
    // stopAfter becomes an absolute count of data replies: with 10 already sent and a new
    // stopAfter of 5, answering stops once dataReplies reaches 15. A negative value turns the
    // limit off.
    m_options.stopAfter = options.stopAfter < 0 ? -1 : m_stats.dataReplies + options.stopAfter;
}

quint16 ControllerSim::blockPort() const
{
    return m_block ? m_block->localPort() : 0;
}

quint16 ControllerSim::textPort() const
{
    return m_text ? m_text->localPort() : 0;
}

bool ControllerSim::chance(double share)
{
    // Returning before the draw means a zero share consumes no number, so a disabled fault leaves
    // the generator's sequence untouched.
    if (share <= 0)
        return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < share;
}

void ControllerSim::readText(QUdpSocket *socket, bool wildcard)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        // A stand-in answers loopback senders only, so nothing it says can
        // leave the machine, whatever reaches its wildcard socket.
        if (!datagram.isValid() || !isLoopback(datagram.senderAddress()))
            continue;
        if (wildcard) {
            // The wildcard socket is there for broadcasts; a unicast datagram
            // that reaches it was meant for another controller.
            const QHostAddress to = datagram.destinationAddress();
            const quint32 ip4 = to.toIPv4Address();
            const bool broadcast = to.isNull() || (ip4 & 0xFF) == 0xFF || to == m_options.address;
            if (!broadcast)
                continue;
        }
        answerText(datagram);
    }
}

// Text requests: "0 1 A" discovery, MAC + " 6 R UDP Port" / " 6 R UDP Pass"
// parameter queries, "0 9 INFO" status. Replies leave from the controller's
// own address and the text port.
void ControllerSim::answerText(const QNetworkDatagram &datagram)
{
    const QByteArray request = datagram.data();
    QByteArray answer;
    if (request == "0 1 A") {
        // String 1: five fields, then the device name. String 2: the version
        // field (characters 4 to 7 the version as a 16-bit little-endian hex
        // dump, 8 and 9 the build), then the address and the MAC text as the
        // sixth field.
        const std::uint16_t v = m_options.firmware;
        // With firmware 221 (0x00DD) and build 3 the field reads 0100DD0003: the low byte, then
        // the high byte, then the build.
        const QByteArray version =
            QByteArray("0100") +
            QString::asprintf("%02X%02X%02X", v & 0xFF, v >> 8, m_options.firmwareBuild).toLatin1();
        answer = "0 1 A KT390 CTL " + m_name.toLatin1() + '\0';
        // Each string ends in a NUL byte, so one datagram carries two terminated strings.
        answer += "VER " + version + " ETH0 IP " + m_options.address.toString().toLatin1() + ' ' +
                  m_mac.toLatin1() + ' ' + QByteArray::number(m_options.textPort) + '\0';
    } else if (request == m_mac.toLatin1() + " 6 R UDP Port") {
        answer = "0 7 " + QByteArray::number(blockPort()) + '\0';
    } else if (request == m_mac.toLatin1() + " 6 R UDP Pass") {
        answer = "0 7 " + m_options.password + '\0';
    } else if (request == "0 9 INFO") {
        answer = "APP:" + m_name.toLatin1() + " READY";
    } else {
        return;
    }
    // Sent from m_text rather than from the receiving socket, so even a broadcast is answered from
    // the controller's own address.
    m_text->writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
}

void ControllerSim::readBlock()
{
    while (m_block->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_block->receiveDatagram();
        if (datagram.isValid() && isLoopback(datagram.senderAddress()))
            answerBlock(datagram);
    }
}

QByteArray ControllerSim::dataReply(int logIndex, std::uint32_t logNumber, int block)
{
    const QByteArray &log = m_logs.at(logIndex);
    const int size = int(log.size());
    // The block count rounds up and is at least one, so an empty log still has an empty block 0. A
    // 1200-byte log at 512 bytes per block gives 3 blocks, the last holding 176 bytes.
    const int blocks = qMax(1, (size + m_options.blockSize - 1) / m_options.blockSize);
    if (block >= blocks)
        return QByteArray();
    const QByteArray data = log.mid(qsizetype(block) * m_options.blockSize, m_options.blockSize);
    // The next-block field wraps to 0 after the last block: with 3 blocks, block 2 carries next 0.
    const int next = block + 1 < blocks ? block + 1 : 0;

    std::uint32_t replyLog = logNumber;
    int replyBlock = block;
    // FF FF FF stands for log 0, so the log after it is 1.
    if (chance(m_options.wrongLog))
        replyLog = logNumber == NewLogs ? 1 : (logNumber + 1) & 0xFFFFFF;
    // Only the header's block number changes; the data and the next field still belong to the
    // requested block.
    if (chance(m_options.wrongBlock))
        replyBlock = (block + 1) & 0xFFFF;
    if (replyLog != logNumber || replyBlock != block)
        ++m_stats.wrongNumbers;

    QByteArray reply;
    reply.reserve(data.size() + 11);
    // The reply is two zero bytes, CodeRead, a 24-bit log number, a 16-bit block and a 16-bit next
    // block, all high byte first. Then come the data and one XOR byte over the data alone, 11
    // bytes around the data.
    reply.append(char(0)).append(char(0)).append(char(CodeRead));
    reply.append(char(replyLog >> 16)).append(char(replyLog >> 8)).append(char(replyLog));
    reply.append(char(replyBlock >> 8)).append(char(replyBlock));
    reply.append(char(next >> 8)).append(char(next));
    reply.append(data);
    char check = 0;
    for (char c : data)
        check = char(check ^ c);
    reply.append(check);
    return reply;
}

void ControllerSim::answerBlock(const QNetworkDatagram &datagram)
{
    // Counted before any check, so ignored and stopped requests count too.
    ++m_stats.requests;
    if (m_options.stopAfter >= 0 && m_stats.dataReplies >= m_options.stopAfter)
        return;
    const QByteArray request = datagram.data();
    // Seven bytes are needed to reach the command byte at index 6; bytes 0 to 3 carry the
    // password.
    if (request.size() < 7)
        return;
    const QHostAddress from = datagram.senderAddress();
    const quint16 port = quint16(datagram.senderPort());
    const QByteArray password = passwordBytes(m_options.password);
    const bool passwordOk = request.left(4) == password;
    const quint8 command = quint8(request[6]);

    if (command == CodeLogin) {
        ++m_stats.logins;
        // A login repeats the password in bytes 7 to 10. A successful login replaces any session
        // of this sender with a fresh one, so the next read decides the kind again.
        const bool ok = passwordOk && request.size() >= 11 && request.mid(7, 4) == password;
        if (ok)
            m_sessions.insert(senderKey(from, port), Session());
        // The login reply is two zero bytes, CodeLogin, 1 or 0 for the result, then four zero
        // bytes.
        reply(QByteArray("\0\0\x08", 3) + char(ok ? 1 : 0) + QByteArray(4, '\0'), from, port, true);
        return;
    }
    // A read needs 12 bytes to hold the log number (bytes 7 to 9) and the block (bytes 10 and 11);
    // any other request goes unanswered.
    if (command != CodeRead || !passwordOk || request.size() < 12)
        return;

    if (chance(m_options.busy)) {
        ++m_stats.busyReplies;
        // The busy reply is two zero bytes, CodeRead and the Busy byte.
        reply(QByteArray("\0\0\x3C\xF4", 4), from, port, true);
        return;
    }
    if (chance(m_options.junk)) {
        reply(QByteArray("\0\0", 2) + char(CodeUnknown) + QByteArray(5, '\0'), from, port, true);
        return;
    }

    const std::uint32_t logNumber =
        std::uint32_t(quint8(request[7])) << 16 | std::uint32_t(quint8(request[8])) << 8 | quint8(request[9]);
    const int block = quint8(request[10]) << 8 | quint8(request[11]);

    // operator[] creates an empty session for a sender that never logged in, so reads also work
    // without a login.
    Session &session = m_sessions[senderKey(from, port)];
    // The first FF FF FF of a session snapshots the logs not yet fetched. Repeating FF FF FF
    // inside that session keeps the snapshot, so retries of its first log see the same order. In
    // an all-logs session, FF FF FF starts over as a new-logs session.
    if (logNumber == NewLogs && !(session.started && session.newLogs)) {
        session = Session();
        session.started = true;
        session.newLogs = true;
        for (int i = 0; i < m_logs.size(); ++i) {
            if (!m_fetched.contains(i))
                session.order << i;
        }
    } else if (!session.started) {
        // Any other first read fixes the session to every log in file order.
        session.started = true;
        for (int i = 0; i < m_logs.size(); ++i)
            session.order << i;
    }

    // The log number is a position in the session's order. With order {1, 4, 5}, log 2 serves
    // index 5 and log 3 gets the end reply.
    const int position = logNumber == NewLogs ? 0 : int(logNumber);
    if (session.newLogs) {
        // Asking for a log shows that every log before it has arrived.
        for (int i = 0; i < qMin(position, int(session.order.size())); ++i)
            m_fetched.insert(session.order.at(i));
    }
    // The end reply is two zero bytes, CodeEnd and a zero byte. In a new-logs session, asking past
    // the last position has already marked every log of its order as fetched.
    if (position >= session.order.size()) {
        ++m_stats.endReplies;
        reply(QByteArray("\0\0\xFD\0", 4), from, port, true);
        return;
    }
    const QByteArray data = dataReply(session.order.at(position), logNumber, block);
    // A block past the log's last block gets no reply at all.
    if (data.isEmpty())
        return;
    // Counted before reply, so data replies dropped there still count as sent.
    ++m_stats.dataReplies;
    reply(data, from, port, true);
}

void ControllerSim::reply(const QByteArray &bytes, const QHostAddress &to, quint16 port, bool faults)
{
    // Faults are drawn in a fixed order: drop, then duplicate, then delay, each only if the reply
    // got that far. The number of draws per reply varies but stays reproducible.
    if (faults && chance(m_options.drop)) {
        ++m_stats.dropped;
        return;
    }
    int copies = 1;
    if (faults && chance(m_options.duplicate)) {
        ++m_stats.duplicated;
        copies = 2;
    }
    const bool late = faults && chance(m_options.delay);
    for (int i = 0; i < copies; ++i) {
        // Both copies of a delayed reply wait the same delayMs, so a duplicate arrives with its
        // original, possibly after replies that were sent later without delay.
        if (late) {
            QTimer::singleShot(m_options.delayMs, this,
                               [this, bytes, to, port] { m_block->writeDatagram(bytes, to, port); });
        } else {
            m_block->writeDatagram(bytes, to, port);
        }
    }
}

} // namespace Kt390Sim
