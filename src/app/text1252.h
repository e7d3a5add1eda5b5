#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte character set of the controller's user names,
// of log file names in checksums and of INI files written by earlier versions.
// The five bytes that 1252 leaves undefined map to the control characters of
// the same code, so that decoding and encoding again give back every byte.
namespace Text1252 {

QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}
// Characters outside the set become '?'.
QByteArray encode(const QString &text);
// True when every character of `text` has a code in the set.
bool canEncode(const QString &text);

} // namespace Text1252
