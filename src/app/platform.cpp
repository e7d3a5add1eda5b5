#include "platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Platform {

QString commonAppDataDir()
{
#ifdef Q_OS_WIN
    QString dir = qEnvironmentVariable("ProgramData");
    if (dir.isEmpty())
        dir = QStringLiteral("C:/ProgramData");
    return QDir::toNativeSeparators(QDir::cleanPath(dir));
#else
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#endif
}

QString userConfigDir()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

bool hasDisplay()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true; // an explicit platform plugin (offscreen, xcb, ...) decides for itself
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

bool createSingleDirectory(const QString &path)
{
    // QDir::mkdir creates one level only and fails when the parent is missing.
    return QDir().mkdir(path);
}

bool isDirectoryWritable(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    // Permission bits do not tell the whole story (read-only mounts, ACLs):
    // try to create a file.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

} // namespace Platform
