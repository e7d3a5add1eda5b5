#include "import.h"

#include "catalogue.h"
#include "refresh.h"
#include "texts.h"

#include <QDir>
#include <QDirIterator>

TImport::TImport(Catalogue &catalogue, VolumeSource volumes, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_volumes(volumes ? std::move(volumes) : VolumeSource(Platform::watchedVolumes))
{
    tmrImport.setInterval(1000);
    connect(&tmrImport, &QTimer::timeout, this, &TImport::tmrImportTimer);
}

TImport::~TImport() = default;

void TImport::tmrImportTimer()
{
    m_drives.clear();
    m_volumeInfo = m_volumes();
    for (const Platform::Volume &v : std::as_const(m_volumeInfo))
        m_drives << v.rootPath;
    m_found.clear();
    for (const QString &root : std::as_const(m_drives))
        CollectLogs(QDir(root).filePath(QStringLiteral("LOG")), true);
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
        for (const Platform::Volume &v : std::as_const(m_volumeInfo)) {
            if (QDir::cleanPath(QDir(v.rootPath).filePath(QStringLiteral("LOG"))) == QDir::cleanPath(folder))
                ready = v.ready;
        }
        if (!ready)
            return;
    }
    // Regular files only, no links: a pipe or device named like a log would hang the copy.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isFile())
            continue;
        if (path.endsWith(QLatin1String(".blg"), Qt::CaseSensitive))
            m_found << path;
    }
}

int TImport::CopyFoundLogs()
{
    // Window messages run during the copy; a second import from there
    // would change the list under this loop.
    if (m_copying)
        return 0;
    m_copying = true;
    tmrImport.stop();
    const QDir logFolder(m_catalogue.logFolder());
    const QStringList found = m_found;
    int copied = 0;
    for (const QString &path : found) {
        m_catalogue.pumpEvents();
        if (Platform::copyFileNoReplace(path, logFolder.filePath(QFileInfo(path).fileName())))
            ++copied;
    }
    tmrImport.start();
    m_copying = false;
    return copied;
}

int TImport::ImportFolder(const QString &folder)
{
    if (m_copying)
        return 0;
    tmrImport.stop();
    CollectLogs(folder, false);
    const int copied = CopyFoundLogs();
    tmrImport.start();
    return copied;
}

namespace {

ImportOutcome finish(Catalogue &catalogue, int copied)
{
    ImportOutcome outcome;
    outcome.copied = copied;
    outcome.title = tx(TextId::_SInformation1);
    if (copied > 0) {
        outcome.message = tx(TextId::_SDieLogdateienWurdenImportiert);
        CatalogueRefresh(catalogue).RefreshCatalogue();
    } else {
        outcome.title = tx(TextId::_SInformation2);
        outcome.message = tx(TextId::_SEsWurdenKeineLogdateienImpor);
    }
    return outcome;
}

} // namespace

ImportOutcome importFromDrives(TImport &watcher, Catalogue &catalogue)
{
    return finish(catalogue, watcher.CopyFoundLogs());
}

ImportOutcome importFromFolder(TImport &watcher, Catalogue &catalogue, const QString &folder)
{
    return finish(catalogue, watcher.ImportFolder(folder));
}
