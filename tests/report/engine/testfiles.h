/*
 * Shared helpers for the engine tests: a UTF-8 literal to QString, and a file write that succeeds
 * only when every byte was written.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small helpers the engine's tests share.
inline QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
