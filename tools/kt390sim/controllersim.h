#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <random>

class QUdpSocket;
class QNetworkDatagram;

namespace Kt390Sim {

// How the simulated controller behaves. The fault shares are fractions of
// the replies (0 to 1) and are drawn from one generator seeded with `seed`,
// so a run repeats exactly.
struct ControllerOptions
{
    QHostAddress address;    // a 127.x address; the controller is reached there
    quint16 textPort = 8001; // 0: no text channel
    quint16 blockPort = 0;   // 0: a free port chosen by the system
    QByteArray password = "1234";
    QString logDir;      // the .blg files, served in file-name order
    int blockSize = 512; // data bytes per block, 1 to 8180
    QString deviceName;  // empty: "KT390 " and the address
    QString mac;         // empty: made from the address
    std::uint16_t firmware = 221;
    std::uint8_t firmwareBuild = 3;

    double drop = 0;      // replies not sent
    double duplicate = 0; // replies sent twice
    double delay = 0;     // replies held back for delayMs
    int delayMs = 100;
    double busy = 0;       // read requests answered with a busy reply
    double wrongLog = 0;   // data replies carrying another log number
    double wrongBlock = 0; // data replies carrying another block number
    double junk = 0;       // read requests answered with a reply of an unknown code
    int stopAfter = -1;    // stop answering on the block channel after this many data replies
    std::uint32_t seed = 1;
};

// Stands in for a washer's controller on loopback: the text channel
// (discovery, parameter queries, status) and the block channel (login and
// block-wise log reads) of the device link.
//
// The logs are read from `logDir` when it starts; a controller keeps raw
// records, so checksum records (type 254) are left out of what it serves.
// "New" logs are those that no download of new logs has taken yet since it
// started: a log counts as taken once the program asks for the log after it.
class ControllerSim final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControllerSim)

public:
    struct Stats
    {
        int requests = 0; // block-channel datagrams received
        int logins = 0;
        int dataReplies = 0; // data replies sent (or dropped by the fault options)
        int busyReplies = 0;
        int endReplies = 0;
        int dropped = 0;
        int duplicated = 0;
        int wrongNumbers = 0; // data replies sent with another log or block number
    };

    explicit ControllerSim(const ControllerOptions &options, QObject *parent = nullptr);
    ~ControllerSim() override;

    // Reads the logs and binds the sockets; false with `error` set when the
    // address is not a loopback address, a socket cannot be bound or the logs
    // cannot be read.
    bool start(QString *error);

    quint16 blockPort() const;
    quint16 textPort() const;
    QString mac() const { return m_mac; }
    QString deviceName() const { return m_name; }
    const QList<QByteArray> &logs() const { return m_logs; }
    const QStringList &logNames() const { return m_logNames; }
    int newLogCount() const { return int(m_logs.size() - m_fetched.size()); }
    const Stats &stats() const { return m_stats; }

    // Changes the fault options of a running controller (address and ports
    // stay); stopAfter counts the data replies from now on.
    void setFaults(const ControllerOptions &options);

    // The records of a log file as a controller holds them: complete records
    // without the checksum records.
    static QByteArray rawRecords(const QByteArray &file);

private:
    struct Session
    {
        bool newLogs = false; // started with FF FF FF
        bool started = false; // the first read request has fixed the kind
        QList<int> order;     // log indices in the order of this session
    };

    void readText(QUdpSocket *socket, bool wildcard);
    void readBlock();
    void answerText(const QNetworkDatagram &datagram);
    void answerBlock(const QNetworkDatagram &datagram);
    void reply(const QByteArray &bytes, const QHostAddress &to, quint16 port, bool faults);
    bool chance(double share);
    QByteArray dataReply(int logIndex, std::uint32_t logNumber, int block);

    ControllerOptions m_options;
    QString m_name;
    QString m_mac;
    QUdpSocket *m_textWildcard = nullptr; // broadcasts on the text port
    QUdpSocket *m_text = nullptr;         // unicast on the text port; sends the text replies
    QUdpSocket *m_block = nullptr;
    QList<QByteArray> m_logs;
    QStringList m_logNames;
    QSet<int> m_fetched;
    QHash<QString, Session> m_sessions; // by sender "address:port"
    std::mt19937 m_random;
    Stats m_stats;
};

} // namespace Kt390Sim
