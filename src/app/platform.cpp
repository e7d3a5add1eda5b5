/*
 * Wraps the operating-system calls the program needs behind one interface: Win32 under Q_OS_WIN,
 * POSIX calls elsewhere. The file helpers keep data on disk in a fixed order: write, flush the
 * file, rename or link it into place, then flush the folder that records the name. On Windows,
 * paths are turned into the extended-length form before each Win32 file call. Failures that report
 * text build it through `failure` from the path and the system's error message. The listing
 * functions fill `ListedFile` records; only the POSIX branch supplies device and inode.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <iterator>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Platform {

QString commonAppDataDir()
{
#ifdef Q_OS_WIN
    // Falls back to the usual folder when the variable is unset; the result is cleaned and given
    // native separators, for example "C:\ProgramData".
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
    // Either an X11 or a Wayland session is enough.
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
    // A plain file or a missing path fails here, before any probe is made.
    if (!QFileInfo(dir).isDir())
        return false;
    // Permission bits do not tell the whole story (read-only mounts, ACLs):
    // try to create a file.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".write-test-XXXXXX")));
    // QTemporaryFile removes its file by default, so the probe does not stay behind when it goes
    // out of scope.
    return probe.open();
}

namespace {

QString failure(const QString &path, const QString &reason)
{
    // The source text is German and is translated in the "Platform" context; %1 is the path and %2
    // the system's reason.
    return QCoreApplication::translate("Platform", "Die Datei \"%1\" kann nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

#ifdef Q_OS_WIN
// Extended-length form, so that paths beyond MAX_PATH work.
std::wstring longPath(const QString &path)
{
    // The extended-length form is taken literally: "." and ".." must be gone first.
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A path already in extended form is kept. "\\server\share\a" becomes "\\?\UNC\server\share\a"
    // and "C:\a" becomes "\\?\C:\a".
    if (!native.startsWith(QLatin1String("\\\\?\\"))) {
        native = native.startsWith(QLatin1String("\\\\")) ? QStringLiteral("\\\\?\\UNC\\") + native.mid(2)
                                                          : QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}

QString lastError()
{
    return QString::fromWCharArray(_wcserror(int(GetLastError())));
}
#else
QString lastError()
{
    // Reads errno, so it must be called right after the failing call, before anything else can
    // change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool syncPath(const QString &path, int flags)
{
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync works on a read-only descriptor, which is all a folder can be opened with.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

} // namespace

void lowerCurrentThreadPriority()
{
#ifdef Q_OS_WIN
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(Q_OS_LINUX)
    // On Linux the nice value belongs to the thread, not the process.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

bool flushFileToDisk(const QString &path, QString *error)
{
#ifdef Q_OS_WIN
    // FlushFileBuffers needs a handle with write access. The share modes let others keep the file
    // open meanwhile.
    HANDLE h = CreateFileW(longPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle is closed whether or not the flush worked.
    const bool ok = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
#else
    const bool ok = syncPath(path, O_RDONLY);
#endif
    // The message is built only when the caller asks for one.
    if (!ok && error)
        *error = failure(path, lastError());
    return ok;
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
    const bool ok = MoveFileExW(longPath(from).c_str(), longPath(to).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    // rename replaces the target in one step, but only within one file system. A failed folder
    // sync afterwards leaves `ok` true.
    const bool ok = ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    // The rename is durable only once the folder that records it is on disk.
    if (ok)
        syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
#endif
    // The message names the target, not the source.
    if (!ok && error)
        *error = failure(to, lastError());
    return ok;
}

bool deletePermanently(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link does not "exist" but is still something to remove. A path with nothing at it
    // counts as deleted.
    if (!info.exists() && !info.isSymLink())
        return true;
#ifdef Q_OS_WIN
    // After Qt's recursive removal, one more attempt is made on the folder itself through its
    // extended-length path.
    if (info.isDir() && !info.isSymLink()) {
        QDir(path).removeRecursively();
        RemoveDirectoryW(longPath(path).c_str());
    } else {
        // A read-only attribute would make DeleteFileW fail, so the attributes are reset first.
        SetFileAttributesW(longPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(longPath(path).c_str());
    }
#else
    // A link to a folder is removed as a link; its target is left alone.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
#endif
    // The outcome is judged by what remains at the path, not by the calls' return values.
    return !QFileInfo::exists(path);
}

bool copyFileNoReplace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // COPY_FILE_FAIL_IF_EXISTS makes the copy fail rather than overwrite.
    return CopyFileExW(longPath(from).c_str(), longPath(to).c_str(), nullptr, nullptr, nullptr,
                       COPY_FILE_FAIL_IF_EXISTS) != 0;
#else
    // A quick early check; the race itself is settled by link() below.
    if (QFileInfo::exists(to))
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Copy beside the target first, then link it into place: link() fails
    // when the target exists, so a racing copy can never be overwritten and
    // no reader ever sees half a file.
    QTemporaryFile temp(QFileInfo(to).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!temp.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (temp.write(buffer, n) != n)
            return false;
    }
    // Qt's buffer is flushed first, then fsync, so the data is on disk before the name appears.
    if (!temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    const QByteArray target = QFile::encodeName(to);
    // link() gives the data a second name. When `temp` is destroyed it removes only its own name,
    // and the data stays under `to`.
    if (::link(tempName.constData(), target.constData()) == 0)
        return true; // the temporary name goes with `temp`
    // Another file already holds the target; it is left untouched.
    if (errno == EEXIST)
        return false;
    // File systems without hard links (FAT): exclusive creation instead.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Rewinds the temporary file to copy it again from its start.
    temp.seek(0);
    bool ok = true;
    for (;;) {
        const qint64 n = temp.read(buffer, sizeof buffer);
        if (n <= 0) {
            // Succeeds only at a clean end of file, not on a read error.
            ok = n == 0;
            break;
        }
        // A short write counts as failure; it is not retried.
        if (::write(fd, buffer, size_t(n)) != n) {
            ok = false;
            break;
        }
    }
    // fsync runs even after a failed write, and both results are combined.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    // The file was created here with O_EXCL, so unlinking it removes only this partial copy.
    if (!ok)
        ::unlink(target.constData());
    return ok;
#endif
}

bool flushFolderToDisk(const QString &dir)
{
#ifdef Q_OS_WIN
    Q_UNUSED(dir); // Windows has no flush for a folder; NTFS logs the new entry with the file
    return true;
#else
    // Folders must be opened with O_DIRECTORY before fsync can apply to them.
    return syncPath(dir, O_RDONLY | O_DIRECTORY);
#endif
}

QString currentUserName()
{
#ifdef Q_OS_WIN
    // Room for the longest Windows account name (UNLEN, 256) plus the terminator.
    wchar_t name[257];
    DWORD size = DWORD(std::size(name));
    // On success `size` counts the terminating null, hence size - 1; size > 1 rules out an empty
    // name.
    if (GetUserNameW(name, &size) && size > 1)
        return QString::fromWCharArray(name, int(size - 1));
    return qEnvironmentVariable("USERNAME");
#else
    // The account of the process, not a variable a shell may have changed.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit; 16384 bytes is used then.
    std::vector<char> buffer(size_t(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd *found = nullptr;
    // getpwuid_r returns 0 with `found` null when the uid has no entry.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    // Last resort: the numeric id, for example "1000".
    return user.isEmpty() ? QString::number(geteuid()) : user;
#endif
}

bool processIsRunning(qint64 pid)
{
    // On POSIX, kill(0, ...) would address the own process group and kill(-1, ...) every process,
    // so such ids are refused first.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // Running while the exit code still reads STILL_ACTIVE.
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
#else
    // A larger id cannot be a process, and the cast would truncate it.
    if (pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only asks; EPERM means it exists but is another user's.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

QList<Volume> watchedVolumes()
{
    QList<Volume> volumes;
#ifdef Q_OS_WIN
    const DWORD mask = GetLogicalDrives();
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        // Bit 0 of the mask is A, so D is bit 3.
        if (!(mask & (1u << (letter - 'A'))))
            continue;
        const QString root = QStringLiteral("%1:\\").arg(QLatin1Char(letter));
        if (GetDriveTypeW(reinterpret_cast<const wchar_t *>(root.utf16())) == DRIVE_CDROM)
            continue;
        // Succeeds only when a medium is present; an empty card-reader slot is listed as not
        // ready.
        const bool ready = GetVolumeInformationW(reinterpret_cast<const wchar_t *>(root.utf16()), nullptr, 0,
                                                 nullptr, nullptr, nullptr, nullptr, 0) != 0;
        volumes.append({root, ready});
    }
#else
    // File system types that never hold user data.
    static const QByteArrayList pseudo = {
        "proc",     "sysfs",   "tmpfs",     "devtmpfs", "devpts",   "cgroup",      "cgroup2", "overlay",
        "squashfs", "autofs",  "mqueue",    "debugfs",  "tracefs",  "securityfs",  "pstore",  "bpf",
        "configfs", "fusectl", "hugetlbfs", "ramfs",    "efivarfs", "binfmt_misc", "nsfs",    "rpc_pipefs"};
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        // Whole path components: "/boot" and "/boot/efi" are the system's,
        // "/bootleg" is a data volume.
        const auto under = [&root](const char *prefix) {
            const QString p = QLatin1String(prefix);
            return root == p || root.startsWith(p + QLatin1Char('/'));
        };
        // System mounts are skipped, except desktop media under /run/media: "/run/media/u/STICK"
        // is kept, "/run/user/1000" is skipped.
        if (root == QLatin1String("/") || under("/boot") || under("/efi") || under("/proc") ||
            under("/sys") || under("/dev") || (under("/run") && !under("/run/media")))
            continue;
        // Optical media by their device, not their file system: a stick may be formatted UDF.
        if (storage.device().startsWith("/dev/sr") || storage.device().startsWith("/dev/cdrom"))
            continue;
        // Volumes not backed by a /dev device, such as network shares, are skipped as well.
        if (pseudo.contains(storage.fileSystemType()) || !storage.device().startsWith("/dev/"))
            continue;
        volumes.append({root, storage.isValid() && storage.isReady()});
    }
#endif
    return volumes;
}

} // namespace Platform

namespace Platform {

#ifdef Q_OS_WIN

// Windows: the listing Qt gives; no file id without opening each file.
static void listInto(const QString &folder, const QString &relative, bool recursive,
                     const std::function<bool(const QString &)> &keep, std::vector<ListedFile> &out)
{
    const QDir dir(relative.isEmpty() ? folder : QDir(folder).filePath(relative));
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : entries) {
        // Links to files and folders are both skipped, so recursion never follows a link loop.
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            if (recursive)
                listInto(folder,
                         relative.isEmpty() ? info.fileName() : relative + QLatin1Char('/') + info.fileName(),
                         recursive, keep, out);
            continue;
        }
        // `keep` filters files only; folders are always descended into.
        if (!info.isFile() || (keep && !keep(info.fileName())))
            continue;
        // Milliseconds times 10^6 give nanoseconds: 1500 ms becomes 1500000000. `hasId` stays
        // false.
        out.push_back(
            {info.fileName(), relative, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000});
    }
}

std::vector<ListedFile> listFiles(const QString &folder, bool recursive,
                                  const std::function<bool(const QString &)> &keep)
{
    std::vector<ListedFile> out;
    listInto(folder, QString(), recursive, keep, out);
    return out;
}

bool statFile(const QString &path, ListedFile *file)
{
    const QFileInfo info(path);
    // A link is refused even when it points at a regular file.
    if (info.isSymLink() || !info.isFile())
        return false;
    *file = {info.fileName(), QString(), info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
    return true;
}

#else

static void fill(const struct stat &st, ListedFile &file)
{
    file.size = qint64(st.st_size);
    // Seconds times 10^9 plus the nanoseconds: tv_sec 2 and tv_nsec 5 give 2000000005.
    file.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    file.hasId = true;
    file.device = quint64(st.st_dev);
    file.inode = quint64(st.st_ino);
}

// One opendir/readdir per folder and one fstatat per entry, as find does.
static void listInto(int parentFd, const QByteArray &path, const QString &relative, bool recursive,
                     const std::function<bool(const QString &)> &keep, std::vector<ListedFile> &out)
{
    // The top folder is opened by its path. Subfolders are opened relative to their parent's
    // descriptor with O_NOFOLLOW, so a link swapped in meanwhile is not followed.
    const int fd =
        parentFd < 0 ? ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                     : ::openat(parentFd, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    // Once fdopendir succeeds, closedir closes the descriptor; when it fails, the descriptor must
    // be closed here.
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        // Skips "." and "..".
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        // DT_UNKNOWN comes from file systems that do not fill d_type; such entries are decided by
        // fstatat.
        const bool maybeDir = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
        const bool maybeFile = entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN;
        if (!maybeDir && !maybeFile)
            continue; // links, pipes, devices
        const QString name = QFile::decodeName(raw);
        // Entries known to be files are filtered before the stat to save it; unknown types are
        // filtered at the later check.
        if (!maybeDir && keep && !keep(name))
            continue;
        struct stat st;
        // AT_SYMLINK_NOFOLLOW stats the entry itself, so a link shows up as a link.
        if (::fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // Passes the current descriptor as the parent, and the relative path grows from "a" to
            // "a/b".
            if (recursive)
                listInto(fd, QByteArray(raw), relative.isEmpty() ? name : relative + QLatin1Char('/') + name,
                         recursive, keep, out);
            continue;
        }
        if (!S_ISREG(st.st_mode) || (keep && !keep(name)))
            continue;
        ListedFile file;
        file.name = name;
        file.relativeDir = relative;
        fill(st, file);
        out.push_back(std::move(file));
    }
    ::closedir(dir);
}

std::vector<ListedFile> listFiles(const QString &folder, bool recursive,
                                  const std::function<bool(const QString &)> &keep)
{
    std::vector<ListedFile> out;
    // A parent descriptor of -1 marks the top level.
    listInto(-1, QFile::encodeName(folder), QString(), recursive, keep, out);
    return out;
}

bool statFile(const QString &path, ListedFile *file)
{
    struct stat st;
    // lstat keeps a link from passing as the file it points to.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    file->name = QFileInfo(path).fileName();
    // A single file lies in no listed folder.
    file->relativeDir.clear();
    fill(st, *file);
    return true;
}

#endif

} // namespace Platform
