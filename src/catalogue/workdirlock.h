#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// Who holds a working directory's lock.
struct LockHolder
{
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since; // UTC
    // "USER on HOST (process PID) since TIME", for messages.
    QString describe() const;
};

// The lock that makes writers of one working directory (windows and
// command-line runs, on this or another workstation sharing the folder) take
// turns, so that the catalogue and the journal never lose an entry or fork.
// A lock file in the working directory says who holds it. Within one
// process the lock nests: a second WorkDirLock of the same folder in the same
// process succeeds at once and the file goes only with the last one.
class WorkDirLock
{
public:
    static const QString FileName; // "Corvanta.lock"

    explicit WorkDirLock(const QString &workDir);
    ~WorkDirLock(); // unlocks
    WorkDirLock(const WorkDirLock &) = delete;
    WorkDirLock &operator=(const WorkDirLock &) = delete;

    // Takes the lock, waiting up to `waitMs` for another holder (0: not at
    // all, negative: without end). `waiting` is called once with the holder
    // when it has to wait (empty when the lock file cannot be read). False
    // with a message naming the holder when it gives up. A lock left behind
    // by a process that ended is taken over: on this host when its process
    // no longer runs, from another host after ten minutes.
    bool lock(int waitMs, QString *error = nullptr,
              const std::function<void(const LockHolder &)> &waiting = {});
    void unlock();
    bool isLocked() const { return m_locked; }

    // The holder of the folder's lock, if any.
    static std::optional<LockHolder> holder(const QString &workDir);

private:
    QString m_workDir;
    QString m_key; // the folder's canonical path, shared by its nested locks
    bool m_locked = false;
};
