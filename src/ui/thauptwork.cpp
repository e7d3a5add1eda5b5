// The main window's long work: refresh, drive and folder import, database
// export and import, deleting everything. Files are read and written on a
// worker thread; what changes the catalogue or the window happens here, in
// one step, when the worker is done. The window keeps painting and
// answering meanwhile, with the commands that would conflict disabled.
#include "catalogue.h"
#include "dbarchive.h"
#include "dialogs.h"
#include "texts.h"
#include "thaupt.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// Progress from a worker, delivered on the window's thread at most once per
// turn of its event loop, however fast the worker counts.
class ProgressRelay
{
public:
    explicit ProgressRelay(THaupt *window, std::function<void(int, int)> show)
        : m_state(std::make_shared<State>()), m_window(window), m_show(std::move(show))
    {
    }

    // Called on the worker.
    void operator()(int current, int total) const
    {
        m_state->current = current;
        m_state->total = total;
        if (m_state->posted.exchange(true))
            return;
        QMetaObject::invokeMethod(
            m_window.data(),
            [state = m_state, show = m_show] {
                state->posted = false;
                show(state->current, state->total);
            },
            Qt::QueuedConnection);
    }

private:
    struct State
    {
        std::atomic<int> current{0};
        std::atomic<int> total{0};
        std::atomic<bool> posted{false};
    };
    std::shared_ptr<State> m_state;
    QPointer<THaupt> m_window;
    std::function<void(int, int)> m_show;
};

} // namespace

template <typename Result>
void THaupt::runInBackground(std::function<Result()> work, std::function<void(Result)> then)
{
    beginBusy();
    auto result = std::make_shared<Result>();
    QThread *worker = QThread::create([work = std::move(work), result] { *result = work(); });
    m_workers << worker;
    connect(worker, &QThread::finished, this, [this, worker, result, then = std::move(then)] {
        m_workers.removeOne(worker);
        worker->deleteLater();
        // What follows may start more work (a refresh after a copy) before
        // this ends; the window is done when nothing runs any more.
        then(std::move(*result));
        endBusy();
    });
    worker->start();
}

void THaupt::beginBusy()
{
    ++m_busy;
    updateActions();
}

void THaupt::endBusy()
{
    if (m_busy > 0 && --m_busy == 0) {
        updateActions();
        emit workFinished();
    }
}

void THaupt::refreshCatalogue(std::function<void()> then)
{
    beginBusy();
    m_afterRefresh.push_back(std::move(then));
    // A refresh already running goes round once more and ends for both.
    m_catalogue->startRefresh();
}

void THaupt::importCopied(int copied)
{
    const ImportOutcome outcome = importOutcome(copied);
    if (copied == 0) {
        Dialogs::inform(this, outcome.title, outcome.message);
        return;
    }
    refreshCatalogue([this, outcome] { Dialogs::inform(this, outcome.title, outcome.message); });
}

void THaupt::tbnImportClick()
{
    MonthFilterOff();
    const QStringList found = m_import->foundList();
    const QString logFolder = m_catalogue->logFolder();
    m_import->pause();
    runInBackground<int>([found, logFolder] { return TImport::copyLogs(found, logFolder); },
                         [this](int copied) {
                             m_import->resume();
                             importCopied(copied);
                         });
}

void THaupt::tbtnImportFolderClick()
{
    MonthFilterOff();
    const QString folder = Dialogs::existingDirectory(this, QString(), settings.importPath);
    if (folder.isEmpty())
        return;
    settings.importPath = QDir::toNativeSeparators(folder);
    // The folder's logs, added to those found on the drives at the last look.
    const QStringList found = m_import->foundList();
    const QString logFolder = m_catalogue->logFolder();
    m_import->pause();
    runInBackground<int>(
        [found, folder, logFolder] { return TImport::copyLogs(found + TImport::logsIn(folder), logFolder); },
        [this](int copied) {
            m_import->resume();
            importCopied(copied);
        });
}

void THaupt::mnuLoeschenClick()
{
    if (Dialogs::ask(this, tx(TextId::SACHTUNG1), tx(TextId::SWollenSieWirklichDieKomplett)) !=
        QMessageBox::Ok)
        return;
    const Catalogue *catalogue = m_catalogue.get();
    runInBackground<DeleteOutcome>([catalogue] { return catalogue->removeLogFiles(false); },
                                   [this](DeleteOutcome outcome) {
                                       m_catalogue->removeRowsOfRemovedLogs(outcome);
                                       clearPreview();
                                       m_reportEntry = NoBookmark;
                                       QString error;
                                       if (!SaveSettings(&error) || !LoadSettings(&error))
                                           Dialogs::inform(this, tx(TextId::SFehler), error);
                                       if (!outcome.filesKept.isEmpty()) {
                                           Dialogs::inform(
                                               this, tx(TextId::SFehler),
                                               tr("Diese Logdateien konnten nicht gelöscht werden; "
                                                  "ihre Einträge bleiben:\n%1")
                                                   .arg(outcome.filesKept.join(QLatin1Char('\n'))));
                                       } else if (!outcome.error.isEmpty()) {
                                           Dialogs::inform(this, tx(TextId::SFehler), outcome.error);
                                       }
                                       updateActions();
                                   });
}

namespace {

struct ArchiveResult
{
    bool ok = false;
    QString error;
};

} // namespace

void THaupt::mnuExportClick()
{
    const QDateTime started = QDateTime::currentDateTime();
    const QString folder =
        Dialogs::existingDirectory(this, tx(TextId::SVerzeichnisWhlen1), settings.backupPath);
    if (folder.isEmpty())
        return;
    settings.backupPath = QDir::toNativeSeparators(folder);
    QString error;
    if (!SaveSettings(&error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return;
    }
    DbArchive::Hooks hooks;
    hooks.progress = ProgressRelay(this, [this](int current, int total) { showProgress(current, total); });
    const QString workDir = settings.workDir;
    runInBackground<ArchiveResult>(
        [workDir, folder, started, hooks] {
            ArchiveResult result;
            result.ok = DbArchive::exportDatabase(workDir, folder, started, nullptr, &result.error, hooks);
            return result;
        },
        [this](ArchiveResult result) {
            showProgress(0, 0);
            m_catalogue->ShowEntryCount();
            if (!result.ok) {
                Dialogs::inform(this, tx(TextId::SFehler), result.error);
                return;
            }
            Dialogs::inform(this, tx(TextId::SInformation), tx(TextId::SDieDatenbankWurdeErfolgreich));
        });
}

void THaupt::mnuImportClick()
{
    const QString archive =
        Dialogs::openFileName(this, QString(), settings.backupPath, QStringLiteral("Zip (*.zip)"));
    if (archive.isEmpty() || !QFileInfo::exists(archive))
        return;
    if (Dialogs::ask(this, tx(TextId::SAchtung), tx(TextId::SDieDatenbankWirdKomplettber)) != QMessageBox::Ok)
        return;
    QString error;
    if (!SaveSettings(&error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return;
    }
    DbArchive::Hooks hooks;
    hooks.progress = ProgressRelay(this, [this](int current, int total) { showProgress(current, total); });
    const QString workDir = settings.workDir;
    // The archive is checked whole before anything is replaced; a refused
    // archive leaves the database as it was.
    runInBackground<ArchiveResult>(
        [workDir, archive, hooks] {
            ArchiveResult result;
            result.ok = DbArchive::importDatabase(workDir, archive, &result.error, hooks);
            return result;
        },
        [this](ArchiveResult result) {
            showProgress(0, 0);
            if (!result.ok) {
                Dialogs::inform(this, tx(TextId::SFehler), result.error);
                return;
            }
            Dialogs::inform(
                this, tx(TextId::SInformation),
                tr("Die Datenbank wurde importiert. Das Programm muss neu gestartet werden und wird "
                   "jetzt beendet.\n\nBitte starten Sie das Programm neu."));
            closeWithoutSave = true;
            close();
        });
}
