#pragma once

#include <QByteArray>
#include <QString>

// Replaces `path` with `data` so that at every moment the file holds either
// its old or its new content in full: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one. On failure the old
// file is untouched and `error` (when given) says why, naming the file.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);
