#include "controller.h"

#include "udplink.h"

namespace ControllerLink {

bool isUnsetAddress(const QString &deviceIp)
{
    return deviceIp == QLatin1String("0.0.0.0") || deviceIp == QLatin1String("255.255.255.255");
}

bool accepts(const Datagram &datagram, bool useBroadcast, const QString &deviceIp, qint64 expectedPort)
{
    if (useBroadcast)
        return true;
    return qint64(datagram.PeerPort) == expectedPort && datagram.PeerIP == deviceIp;
}

bool isStatusReply(const Datagram &datagram)
{
    return datagram.size() >= 4 && datagram.startsWith(QByteArrayLiteral("APP:"));
}

std::optional<QByteArray> parameterAnswer(const Datagram &datagram)
{
    const QByteArray &bytes = datagram.bytes();
    // The value starts at byte 4: an answer that ends before it is read past
    // its end, which stops its handling like any other short datagram.
    if (bytes.size() < 5 || bytes.at(0) != '0' || bytes.at(2) != '7')
        return std::nullopt;
    QByteArray value = bytes.mid(4);
    const qsizetype end = value.indexOf('\0');
    if (end >= 0)
        value.truncate(end);
    return value;
}

} // namespace ControllerLink
