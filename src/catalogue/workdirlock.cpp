#include "workdirlock.h"

#include "platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

const QString WorkDirLock::FileName = QStringLiteral("Corvanta.lock");

namespace {

// A process on another workstation cannot be asked whether it still runs.
// Writers hold the lock for one act only, so a lock from another host that is
// this old was left behind by a program that ended without releasing it.
constexpr qint64 ForeignStaleSeconds = 10 * 60;
constexpr int RetryMs = 50;

// The locks this process holds, by canonical folder: how often, and the lock
// file's content, so that only our own file is ever removed.
struct Held
{
    int count = 0;
    QByteArray content;
};

// Guards `held` and every creation, takeover and removal of a lock file by
// this process, so that its threads see one consistent picture.
QMutex heldMutex;
QHash<QString, Held> &held()
{
    static QHash<QString, Held> locks;
    return locks;
}

QString keyOf(const QString &workDir)
{
    const QFileInfo info(workDir);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString lockPathOf(const QString &folder)
{
    return QDir(folder).filePath(WorkDirLock::FileName);
}

QByteArray encode(const LockHolder &h)
{
    QJsonObject o;
    o.insert(QStringLiteral("user"), h.user);
    o.insert(QStringLiteral("host"), h.host);
    o.insert(QStringLiteral("pid"), h.pid);
    o.insert(QStringLiteral("since"), h.since.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LockHolder> decode(const QByteArray &bytes)
{
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    LockHolder h;
    h.user = o.value(QLatin1String("user")).toString();
    h.host = o.value(QLatin1String("host")).toString();
    h.pid = o.value(QLatin1String("pid")).toInteger();
    h.since = QDateTime::fromString(o.value(QLatin1String("since")).toString(), Qt::ISODateWithMs).toUTC();
    if (h.host.isEmpty() || h.pid <= 0 || !h.since.isValid())
        return std::nullopt;
    return h;
}

// The file's bytes; nothing when it is gone.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool isThisHost(const QString &host)
{
    return host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// Whether the lock file at `path` with `bytes` was left behind. Called with
// `heldMutex` held and none of this process's locks of the folder taken.
bool isStale(const QString &path, const QByteArray &bytes)
{
    const std::optional<LockHolder> h = decode(bytes);
    if (h && isThisHost(h->host)) {
        // Our own id on a lock we do not hold: a process of earlier had it
        // (ids repeat, in containers at every start).
        return h->pid == QCoreApplication::applicationPid() || !Platform::processIsRunning(h->pid);
    }
    // Another host's, or one whose holder cannot be read: by its age. The
    // later of the holder's own time and the file's counts, as the two
    // clocks may differ.
    QDateTime newest = QFileInfo(path).lastModified().toUTC();
    if (h && h->since > newest)
        newest = h->since;
    return newest.isValid() && newest.secsTo(QDateTime::currentDateTimeUtc()) > ForeignStaleSeconds;
}

// Removes the stale lock file that held `staleBytes`. It is moved aside
// first, so that of several processes doing this at once only one removes it;
// if what was moved turns out to be a fresh lock, it goes back. False when
// the file could not be moved although it is still there (a folder we may
// not change).
bool takeOver(const QString &path, const QByteArray &staleBytes)
{
    const QString aside = path + QStringLiteral(".stale-%1-%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!QFile::rename(path, aside))
        return !QFile::exists(path); // gone already: another process took it over
    if (readFile(aside) != staleBytes && QFile::rename(aside, path))
        return true;
    QFile::remove(aside);
    return true;
}

QString timeText(const QDateTime &since)
{
    const QDateTime local = since.toLocalTime();
    return local.date() == QDate::currentDate() ? local.toString(QStringLiteral("HH:mm:ss"))
                                                : local.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

QString LockHolder::describe() const
{
    if (host.isEmpty())
        return QCoreApplication::translate("WorkDirLock", "ein anderes Programm");
    return QCoreApplication::translate("WorkDirLock", "%1 auf %2 (Prozess %3) seit %4")
        .arg(user, host, QString::number(pid), timeText(since));
}

WorkDirLock::WorkDirLock(const QString &workDir) : m_workDir(workDir) {}

WorkDirLock::~WorkDirLock()
{
    unlock();
}

bool WorkDirLock::lock(int waitMs, QString *error, const std::function<void(const LockHolder &)> &waiting)
{
    if (m_locked)
        return true;
    const QString key = keyOf(m_workDir);
    const QString path = lockPathOf(key);
    const QDeadlineTimer deadline =
        waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(waitMs);
    const auto failed = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    bool told = false;
    int vanished = 0;
    for (;;) {
        std::optional<LockHolder> holder;
        {
            QMutexLocker locker(&heldMutex);
            auto it = held().find(key);
            if (it != held().end()) {
                ++it->count;
                m_key = key;
                m_locked = true;
                return true;
            }
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                const LockHolder me{Platform::currentUserName(), QSysInfo::machineHostName(),
                                    QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc()};
                const QByteArray bytes = encode(me);
                if (file.write(bytes) != bytes.size() || !file.flush()) {
                    const QString reason = file.errorString();
                    file.close();
                    file.remove();
                    return failed(QCoreApplication::translate(
                                      "WorkDirLock", "Die Sperrdatei \"%1\" kann nicht angelegt werden: %2")
                                      .arg(QDir::toNativeSeparators(path), reason));
                }
                file.close();
                held().insert(key, Held{1, bytes});
                m_key = key;
                m_locked = true;
                return true;
            }
            const std::optional<QByteArray> bytes = readFile(path);
            if (!bytes) {
                // Not there, so the creation failed for another reason; or
                // it was released just now, then the next round takes it.
                if (++vanished >= 3 || !QFileInfo(key).isDir())
                    return failed(QCoreApplication::translate(
                                      "WorkDirLock", "Die Sperrdatei \"%1\" kann nicht angelegt werden: %2")
                                      .arg(QDir::toNativeSeparators(path), file.errorString()));
                continue;
            }
            if (isStale(path, *bytes) && takeOver(path, *bytes))
                continue;
            holder = decode(*bytes);
        }
        if (deadline.hasExpired()) {
            if (!holder)
                return failed(QCoreApplication::translate("WorkDirLock",
                                                          "Das Arbeitsverzeichnis wird gerade von einem "
                                                          "anderen Programm benutzt (Sperrdatei \"%1\").")
                                  .arg(QDir::toNativeSeparators(path)));
            return failed(
                QCoreApplication::translate("WorkDirLock",
                                            "Das Arbeitsverzeichnis wird gerade von %1 auf %2 (Prozess %3) "
                                            "seit %4 benutzt.")
                    .arg(holder->user, holder->host, QString::number(holder->pid), timeText(holder->since)));
        }
        if (!told) {
            told = true;
            if (waiting)
                waiting(holder.value_or(LockHolder()));
        }
        const qint64 pause =
            deadline.isForever() ? RetryMs : qBound(qint64(1), deadline.remainingTime(), qint64(RetryMs));
        QThread::msleep(ulong(pause));
    }
}

void WorkDirLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    QMutexLocker locker(&heldMutex);
    const auto it = held().find(m_key);
    if (it == held().end() || --it->count > 0)
        return;
    const QString path = lockPathOf(m_key);
    // Only our own file: after a takeover by another workstation it is theirs.
    if (readFile(path) == it->content)
        QFile::remove(path);
    held().erase(it);
}

std::optional<LockHolder> WorkDirLock::holder(const QString &workDir)
{
    const std::optional<QByteArray> bytes = readFile(lockPathOf(keyOf(workDir)));
    return bytes ? decode(*bytes) : std::nullopt;
}
