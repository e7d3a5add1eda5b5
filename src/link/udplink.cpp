#include "udplink.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

// Thrown by Datagram::at and caught only by UdpLink::deliver: it ends the
// handling of one datagram and never leaves the link.
struct ReadPastEnd
{
};

QHostAddress broadcastFromEnvironment()
{
    if (!qEnvironmentVariableIsSet(UdpLink::BroadcastVariable))
        return QHostAddress(QHostAddress::Broadcast);
    const QString value = qEnvironmentVariable(UdpLink::BroadcastVariable).trimmed();
    const QHostAddress address(value);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        qWarning("%s=\"%s\" is not an IPv4 address; nothing will be broadcast", UdpLink::BroadcastVariable,
                 qPrintable(value));
        return QHostAddress();
    }
    return address;
}

} // namespace

quint8 Datagram::at(qsizetype index) const
{
    if (index < 0 || index >= m_bytes.size())
        throw ReadPastEnd{};
    return static_cast<quint8>(m_bytes.at(index));
}

UdpLink::UdpLink(QObject *parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_broadcast(broadcastFromEnvironment())
{
    // Qt allows broadcasting on every UDP socket it opens.
    if (!m_socket->bind(QHostAddress::AnyIPv4, 0))
        qWarning("link socket: %s", qPrintable(m_socket->errorString()));
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpLink::readPending);
}

UdpLink::~UdpLink() = default;

bool UdpLink::isOpen() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

quint16 UdpLink::localPort() const
{
    return m_socket->localPort();
}

QByteArray UdpLink::toAscii(const QString &text)
{
    QByteArray bytes;
    const QList<uint> codePoints = text.toUcs4();
    bytes.reserve(codePoints.size());
    for (uint c : codePoints)
        bytes.append(c < 0x80 ? static_cast<char>(c) : '?');
    return bytes;
}

void UdpLink::Send(const QString &host, quint16 port, const QString &text)
{
    SendBuffer(host, port, toAscii(text));
}

void UdpLink::SendBuffer(const QString &host, quint16 port, const QByteArray &bytes)
{
    const QHostAddress address(host);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol)
        return;
    sendTo(address, port, bytes);
}

void UdpLink::Broadcast(const QString &text, quint16 port)
{
    Broadcast(toAscii(text), port);
}

void UdpLink::Broadcast(const QByteArray &bytes, quint16 port)
{
    if (!m_broadcast.isNull())
        sendTo(m_broadcast, port, bytes);
}

void UdpLink::sendTo(const QHostAddress &address, quint16 port, const QByteArray &bytes)
{
    if (!isOpen())
        return;
    // A failure here (no route, no network) is the same to the caller as
    // no answer.
    m_socket->writeDatagram(bytes, address, port);
}

void UdpLink::setOnUDPRead(const QString &owner, Handler handler)
{
    m_handler = std::move(handler);
    m_handlerName = m_handler ? owner : QString();
}

void UdpLink::clearOnUDPRead()
{
    m_handler = nullptr;
    m_handlerName.clear();
}

void UdpLink::readPending()
{
    // A handler that processes window messages brings us back here; the
    // datagrams wait for the outer loop, so handlers never overlap.
    if (m_delivering)
        return;
    while (m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        if (size <= 0 || size > MaxDatagramSize) {
            m_socket->readDatagram(nullptr, 0);
            ++m_received;
            continue;
        }
        const QNetworkDatagram received = m_socket->receiveDatagram(size);
        ++m_received;
        if (!received.isValid() || received.data().isEmpty())
            continue;
        bool ok = false;
        const quint32 ipv4 = received.senderAddress().toIPv4Address(&ok);
        const QString peer = ok ? QHostAddress(ipv4).toString() : received.senderAddress().toString();
        deliver(Datagram(received.data(), peer, static_cast<quint16>(received.senderPort())));
    }
}

void UdpLink::deliver(const Datagram &datagram)
{
    if (!m_handler)
        return;
    // The handler may replace itself in the slot; this call keeps its own copy.
    const Handler handler = m_handler;
    m_delivering = true;
    try {
        handler(datagram);
    } catch (const ReadPastEnd &) {
        // The handler read past the end: the rest of its work on this
        // datagram is skipped, nothing is reported.
    } catch (...) {
        m_delivering = false;
        throw;
    }
    m_delivering = false;
}
