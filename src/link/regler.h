#pragma once

#include <QByteArray>
#include <QString>

// One controller found by a search.
struct sctRegler
{
    QString IP;  // sender address of its search reply
    QString MAC; // its MAC text: the destination field of parameter queries
    QString DeviceName;
    QString Version; // "2.21.3", "n.A." or "--.--.--"
};

// Reads a search reply: two strings, each ended by a NUL byte, with fields
// separated by blanks. The device name is string 1 after its first five
// fields; the version is field 2 and the MAC field 6 of string 2. The reply
// is read in a working buffer of ReglerReplyBufferSize bytes; a longer reply,
// and one that lacks a NUL byte, a blank or a field the reading needs, is
// refused: false, `regler` untouched.
inline constexpr qsizetype ReglerReplyBufferSize = 400;
bool ParseReglerReply(const QByteArray &datagram, const QString &sender, sctRegler &regler);

// The version text of a version field: "n.A." for "0", "--.--.--" for a
// field beginning with "-", otherwise the hexadecimal dump's 16-bit
// little-endian number at characters 4 to 7 and build at 8 and 9, as
// "major.minor.build" (221 and 3 give "2.21.3").
QString ReglerVersion(const QByteArray &field);
