#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class QUdpSocket;

// One received datagram: its bytes and where it came from. Handlers read
// the bytes through at(), which stops the handling of this datagram when a
// position lies past its end (see UdpLink).
class Datagram
{
public:
    Datagram() = default;
    Datagram(QByteArray bytes, QString peerIp, quint16 peerPort)
        : m_bytes(std::move(bytes)), PeerIP(std::move(peerIp)), PeerPort(peerPort)
    {
    }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &bytes() const { return m_bytes; }

    // The byte at `index`. A position outside the datagram ends the
    // handler that asked: the link abandons the rest of its handling and
    // goes on with the next datagram. Anything the handler changed before
    // stays changed. Meant for handlers that the link runs; code that reads
    // a datagram elsewhere tests size() first.
    quint8 at(qsizetype index) const;

    // True when the datagram begins with `prefix`; never reads past the end.
    bool startsWith(const QByteArray &prefix) const { return m_bytes.startsWith(prefix); }

private:
    QByteArray m_bytes;

public:
    QString PeerIP;       // sender's IPv4 address, dotted
    quint16 PeerPort = 0; // sender's UDP port
};

// The link socket: one IPv4 UDP socket, bound to every local interface on a
// port the system chooses, with broadcasting allowed. It carries datagrams
// and knows nothing of what they mean.
//
// Received datagrams go to the one handler in the receive slot (OnUDPRead),
// on the thread that owns the link (the user-interface thread), one at a
// time: a datagram that arrives while a handler runs, even one that processes
// window messages, waits until that handler has returned. With no handler in
// the slot a datagram is dropped. Datagrams of more than MaxDatagramSize
// bytes, and empty ones, are dropped unread.
//
// Sending never fails visibly: a request that cannot go out is lost like an
// unanswered one, and the caller's own timeout takes over.
//
// Broadcasts go to the address in the environment variable
// CORVANTA_BROADCAST_ADDRESS, read when the link is created; without it to
// 255.255.255.255. A value that is not an IPv4 address turns broadcasting
// off rather than falling back to the whole network.
class UdpLink final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UdpLink)

public:
    using Handler = std::function<void(const Datagram &)>;

    static constexpr qsizetype MaxDatagramSize = 8192;
    static constexpr char BroadcastVariable[] = "CORVANTA_BROADCAST_ADDRESS";

    explicit UdpLink(QObject *parent = nullptr);
    ~UdpLink() override;

    // False when the socket could not be bound; the link then sends and
    // receives nothing.
    bool isOpen() const;
    quint16 localPort() const;
    QHostAddress broadcastAddress() const { return m_broadcast; }

    // `text` as ASCII bytes (anything else becomes "?"), nothing appended.
    void Send(const QString &host, quint16 port, const QString &text);
    void SendBuffer(const QString &host, quint16 port, const QByteArray &bytes);
    void Broadcast(const QString &text, quint16 port);
    void Broadcast(const QByteArray &bytes, quint16 port);

    // The receive slot. `owner` names the handler ("StatusUDPRead", ...)
    // so that the program and its tests can tell which one is installed.
    void setOnUDPRead(const QString &owner, Handler handler);
    void clearOnUDPRead();
    QString OnUDPRead() const { return m_handlerName; }
    bool hasHandler() const { return static_cast<bool>(m_handler); }

    // Datagrams taken off the socket so far, delivered or dropped.
    quint64 receivedCount() const { return m_received; }

    // The ASCII bytes of a text request.
    static QByteArray toAscii(const QString &text);

private:
    void readPending();
    void deliver(const Datagram &datagram);
    void sendTo(const QHostAddress &address, quint16 port, const QByteArray &bytes);

    QUdpSocket *m_socket = nullptr;
    QHostAddress m_broadcast;
    Handler m_handler;
    QString m_handlerName;
    bool m_delivering = false;
    quint64 m_received = 0;
};
