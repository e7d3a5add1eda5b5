#pragma once

#include "platform.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class Catalogue;

// The drive watcher: once a second it looks for logs in the folder "LOG" at
// the root of every watched volume and says whether there is anything to
// import. It also copies found logs, and the logs of a chosen folder, into
// the log folder without ever overwriting a log already there.
class TImport final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImport)

public:
    using VolumeSource = std::function<QList<Platform::Volume>()>;

    // `volumes` lists the volumes to watch; the platform's by default.
    explicit TImport(Catalogue &catalogue, VolumeSource volumes = {}, QObject *parent = nullptr);
    ~TImport() override;

    QTimer tmrImport;

    // One tick: rebuilds the volume list and the found list.
    void tmrImportTimer();
    // Appends every ".blg" file (case-sensitive) of the folder and its
    // subfolders to the found list; with the volume check only when the
    // folder's volume is ready.
    void CollectLogs(const QString &folder, bool checkVolume);
    // Copies every found file into the log folder; the number copied.
    int CopyFoundLogs();
    // The copy itself, for any thread: every file into the log folder, never
    // over a log already there; the number copied, and their names.
    static int copyLogs(const QStringList &files, const QString &logFolder,
                        QStringList *copiedNames = nullptr);
    // Every ".blg" file (case-sensitive) of a folder and its subfolders; for any thread.
    static QStringList logsIn(const QString &folder);
    // Pauses the watching while logs are copied elsewhere; nests.
    void pause();
    void resume();
    // The logs of a chosen folder, added to those found on the volumes at
    // the last tick; the number copied.
    int ImportFolder(const QString &folder);

    const QStringList &foundList() const { return m_found; }
    const QStringList &driveList() const { return m_drives; }
    bool importEnabled() const { return !m_found.isEmpty(); }

signals:
    // Whether the drive import has anything to copy (the "Importieren" button).
    void importEnabledChanged(bool enabled);

private:
    Catalogue &m_catalogue;
    VolumeSource m_volumes;
    QStringList m_drives;
    QStringList m_found;
    QString m_folder; // the chosen folder while its logs are copied
    QList<Platform::Volume> m_volumeInfo;
    bool m_enabled = false;
    bool m_copying = false;
    int m_paused = 0;
};

// What an import command tells the user afterwards.
struct ImportOutcome
{
    int copied = 0;
    QString message; // "Die Logdateien wurden importiert." or "Es wurden keine Logdateien importiert."
    QString title;   // "Information"
};

// The message of an import that copied `copied` logs.
ImportOutcome importOutcome(int copied);

// The drive import: copy the found logs; refresh the catalogue when
// anything was copied. The caller switches the month filter off first and
// shows the message.
ImportOutcome importFromDrives(TImport &watcher, Catalogue &catalogue);
// The folder import of a chosen folder, likewise.
ImportOutcome importFromFolder(TImport &watcher, Catalogue &catalogue, const QString &folder);
