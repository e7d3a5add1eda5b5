#pragma once

#include <QString>

// The few calls that differ between Windows and Linux. Everything else of the
// program is written against Qt alone.
namespace Platform {

// The folder for data shared by all users: ProgramData on Windows, the user's
// data folder (for example ~/.local/share) on Linux.
QString commonAppDataDir();
// The user's private configuration folder, for the INI file when the
// program's own folder cannot be written.
QString userConfigDir();
// Whether a graphical session is available to show windows on.
bool hasDisplay();
// Creates exactly one folder level; false when it exists already or its
// parent does not exist.
bool createSingleDirectory(const QString &path);
// Whether a new file can be created in `dir`.
bool isDirectoryWritable(const QString &dir);

} // namespace Platform
