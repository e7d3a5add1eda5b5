/*
 * Once a second the timer rebuilds the list of watched volumes and, from the "LOG" folder of each
 * ready volume, the list of found ".blg" files; importEnabledChanged fires only when that list
 * turns empty or non-empty. CopyFoundLogs copies the found files into the catalogue's log folder
 * in two groups, drive and chosen folder, and reports each group's names to the catalogue
 * separately. ImportFolder adds a folder's logs to the found list and marks them through m_folder.
 * pause and resume keep the timer from rebuilding the found list while a copy runs. The free
 * functions refresh the catalogue after a copy and build the user message.
 */
#include "import.h"

#include "catalogue.h"
#include "refresh.h"
#include "texts.h"

#include <QDir>
#include <QDirIterator>

TImport::TImport(Catalogue &catalogue, VolumeSource volumes, QObject *parent)
    : QObject(parent), m_catalogue(catalogue),
      m_volumes(volumes ? std::move(volumes) : VolumeSource(Platform::watchedVolumes))
{
    // Only the interval is set here; resume starts the timer once the pause count returns to zero.
    tmrImport.setInterval(1000);
    connect(&tmrImport, &QTimer::timeout, this, &TImport::tmrImportTimer);
}

TImport::~TImport() = default;

void TImport::tmrImportTimer()
{
    // Both lists are rebuilt from scratch, so logs on a volume that has gone away drop out at the
    // next tick.
    m_drives.clear();
    // Kept for CollectLogs, which looks up each folder's readiness in it.
    m_volumeInfo = m_volumes();
    for (const Platform::Volume &v : std::as_const(m_volumeInfo))
        m_drives << v.rootPath;
    m_found.clear();
    for (const QString &root : std::as_const(m_drives))
        CollectLogs(QDir(root).filePath(QStringLiteral("LOG")), true);
    // The signal fires only on a change: found going from 0 to 3 files emits true once, and 3 to 5
    // emits nothing.
    const bool enabled = !m_found.isEmpty();
    if (enabled != m_enabled) {
        m_enabled = enabled;
        emit importEnabledChanged(enabled);
    }
}

void TImport::CollectLogs(const QString &folder, bool checkVolume)
{
    if (checkVolume) {
        // A drive without a medium contributes nothing.
        bool ready = false;
        // Paths are compared cleaned, so separator differences do not matter. With no matching
        // volume, ready stays false and the folder is skipped.
        for (const Platform::Volume &v : std::as_const(m_volumeInfo)) {
            if (QDir::cleanPath(QDir(v.rootPath).filePath(QStringLiteral("LOG"))) == QDir::cleanPath(folder))
                ready = v.ready;
        }
        if (!ready)
            return;
    }
    // Appends rather than replaces, so a folder import adds to what the last tick found.
    m_found << logsIn(folder);
}

QStringList TImport::logsIn(const QString &folder)
{
    QStringList logs;
    // Regular files only, no links: a pipe or device named like a log would hang the copy.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Directories are listed by the iterator too; only regular files go on.
        if (!it.fileInfo().isFile())
            continue;
        if (path.endsWith(QLatin1String(".blg"), Qt::CaseSensitive))
            logs << path;
    }
    return logs;
}

int TImport::copyLogs(const QStringList &files, const QString &logFolderPath, QStringList *copiedNames)
{
    const QDir logFolder(logFolderPath);
    int copied = 0;
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        // A name already in the log folder is neither counted nor named. Two found files with the
        // same name from different subfolders give one copy.
        if (Platform::copyFileNoReplace(path, logFolder.filePath(name))) {
            ++copied;
            if (copiedNames)
                copiedNames->append(name);
        }
    }
    return copied;
}

void TImport::pause()
{
    // Post-increment: only the first of nested pauses stops the timer.
    if (m_paused++ == 0)
        tmrImport.stop();
}

void TImport::resume()
{
    // A resume without a matching pause does nothing, so the count never goes negative.
    if (m_paused > 0 && --m_paused == 0)
        tmrImport.start();
}

int TImport::CopyFoundLogs()
{
    // A copy already in progress makes a second call return 0 at once.
    if (m_copying)
        return 0;
    m_copying = true;
    pause();
    // Logs of the chosen folder came from there; the rest from the drives.
    QStringList fromDrives, fromFolder;
    // m_folder ends in "/", so with "/data/logs/" chosen, "/data/logs2/a.blg" counts as a drive
    // log.
    for (const QString &path : m_found)
        (!m_folder.isEmpty() && QFileInfo(path).absoluteFilePath().startsWith(m_folder) ? fromFolder
                                                                                        : fromDrives)
            << path;
    QStringList names;
    int copied = copyLogs(fromDrives, m_catalogue.logFolder(), &names);
    // Called even when nothing was copied, with an empty list.
    m_catalogue.noteIntake(names, IntakeSource::Drive);
    names.clear();
    copied += copyLogs(fromFolder, m_catalogue.logFolder(), &names);
    m_catalogue.noteIntake(names, IntakeSource::Folder);
    resume();
    m_copying = false;
    return copied;
}

int TImport::ImportFolder(const QString &folder)
{
    if (m_copying)
        return 0;
    // Paused so that a tick cannot clear m_found between collecting and copying.
    pause();
    // No volume check: the chosen folder need not lie on a watched volume.
    CollectLogs(folder, false);
    m_folder = QDir(folder).absolutePath() + QLatin1Char('/');
    const int copied = CopyFoundLogs();
    // Cleared so later drive imports do not credit logs to the folder. The folder's logs stay in
    // m_found until the next tick.
    m_folder.clear();
    resume();
    return copied;
}

namespace {

ImportOutcome finish(Catalogue &catalogue, int copied)
{
    // The catalogue is refreshed only when at least one log arrived.
    if (copied > 0)
        CatalogueRefresh(catalogue).RefreshCatalogue();
    return importOutcome(copied);
}

} // namespace

ImportOutcome importOutcome(int copied)
{
    ImportOutcome outcome;
    outcome.copied = copied;
    outcome.title = tx(TextId::SInformation1);
    // Success and "nothing imported" use different title texts as well as different messages.
    if (copied > 0) {
        outcome.message = tx(TextId::SDieLogdateienWurdenImportiert);
    } else {
        outcome.title = tx(TextId::SInformation2);
        outcome.message = tx(TextId::SEsWurdenKeineLogdateienImpor);
    }
    return outcome;
}

ImportOutcome importFromDrives(TImport &watcher, Catalogue &catalogue)
{
    return finish(catalogue, watcher.CopyFoundLogs());
}

ImportOutcome importFromFolder(TImport &watcher, Catalogue &catalogue, const QString &folder)
{
    return finish(catalogue, watcher.ImportFolder(folder));
}
