#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Datagram;

// What the program knows of the controller's text channel: its port, the
// requests, how replies are recognised and whose replies a handler takes.
namespace ControllerLink {

// The controller's text channel (search, parameter queries, status).
inline constexpr quint16 TextPort = 8001;

inline constexpr char DiscoveryRequest[] = "0 1 A";
inline constexpr char StatusRequest[] = "0 9 INFO";
inline constexpr char PasswordQuery[] = " 6 R UDP Pass";
inline constexpr char PortQuery[] = " 6 R UDP Port";

// Addresses that name no controller: nothing is sent to them.
bool isUnsetAddress(const QString &deviceIp);

// Whether a handler takes a datagram: with the direct connection every
// datagram; otherwise only one from `deviceIp` and `expectedPort` (the
// number compared whole, so a configured port outside 0..65535 matches
// nothing).
bool accepts(const Datagram &datagram, bool useBroadcast, const QString &deviceIp, qint64 expectedPort);

// A status reply: the datagram begins with "APP:" (exact case).
bool isStatusReply(const Datagram &datagram);

// The value of a parameter answer ("0", any byte, "7", any byte, value),
// up to the first NUL byte or, without one, to the end of the datagram;
// nothing when the datagram is not a parameter answer.
std::optional<QByteArray> parameterAnswer(const Datagram &datagram);

} // namespace ControllerLink
