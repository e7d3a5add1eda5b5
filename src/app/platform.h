#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <vector>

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

// One regular file of a folder listing, with what the file system says of it.
struct ListedFile
{
    QString name;        // the file name
    QString relativeDir; // the subfolder it lies in, relative to the listed folder; empty at the top
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since 1970 where the file system has them
    // The file's identity (device and inode) where the platform has one.
    bool hasId = false;
    quint64 device = 0;
    quint64 inode = 0;
};
// Every regular file (no links, no pipes or devices) of a folder and, with
// `recursive`, of its subfolders, one stat each; a folder that cannot be
// listed contributes nothing. `keep` filters by name before the stat.
std::vector<ListedFile> listFiles(const QString &folder, bool recursive,
                                  const std::function<bool(const QString &name)> &keep = {});
// The same facts for one file; false when it is not a regular file.
bool statFile(const QString &path, ListedFile *file);

// Forces the file's content to the disk (fsync / FlushFileBuffers).
bool flushFileToDisk(const QString &path, QString *error = nullptr);
// Renames `from` over `to`, replacing it in one step: at every moment `to`
// is either the old or the new file. Then makes the rename itself durable.
bool replaceFile(const QString &from, const QString &to, QString *error = nullptr);
// Deletes a file, or a folder with everything in it, permanently and without
// asking; paths of any length. True when nothing is left at `path`.
bool deletePermanently(const QString &path);

// Copies `from` to `to` unless `to` exists; never overwrites, also when two
// copies race for the same target. The target appears complete or not at all.
bool copyFileNoReplace(const QString &from, const QString &to);

// Forces a folder's list of names to the disk, so that a file just created
// in it survives a power failure (a no-op where the system does this itself).
bool flushFolderToDisk(const QString &dir);

// The name of the operating-system account the program runs under.
QString currentUserName();
// Whether a process with this id runs on this machine (also when it belongs
// to another user).
bool processIsRunning(qint64 pid);

// Lowers the calling thread's scheduling priority below the window's, for a
// worker doing long file work: on a busy machine the window keeps answering.
// Threads the worker starts afterwards inherit it.
void lowerCurrentThreadPriority();

// A mounted volume that may carry logs in a "LOG" folder at its root.
struct Volume
{
    QString rootPath;
    bool ready = false; // a medium is present and readable
};
// The volumes to watch for logs: on Windows the drives D to Z that are not
// CD-ROM drives; elsewhere the mounted removable and data volumes, without
// the system's root, boot and pseudo file systems and optical media.
QList<Volume> watchedVolumes();

} // namespace Platform
