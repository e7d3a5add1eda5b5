// The main window's long work: refresh, drive and folder import, database
// export and import, deleting everything. Files are read and written on a
// worker thread; what changes the catalogue or the window happens here, in
// one step, when the worker is done. The window keeps painting and
// answering meanwhile, with the commands that would conflict disabled.
#include "catalogue.h"
#include "dbarchive.h"
#include "dialogs.h"
#include "latestrelay.h"
#include "platform.h"
#include "texts.h"
#include "thaupt.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <memory>

template <typename Result>
void THaupt::runInBackground(std::function<Result()> work, std::function<void(Result)> then)
{
    beginBusy();
    auto result = std::make_shared<Result>();
    // The shared pointer is held by both the worker lambda and the finished handler, so the result
    // outlives whichever lambda ends first; Result must be default-constructible because it is
    // created empty here and filled on the worker.
    QThread *worker = QThread::create([work = std::move(work), result] {
        // Only the worker thread is lowered in priority, so the window thread keeps painting and
        // answering input during long file work.
        Platform::lowerCurrentThreadPriority();
        *result = work();
    });
    m_workers << worker;
    // The handler's context object is this, so the connection is queued to the window's thread:
    // the follow-up runs on the window's thread, never on the worker.
    connect(worker, &QThread::finished, this, [this, worker, result, then = std::move(then)] {
        m_workers.removeOne(worker);
        // deleteLater rather than delete, because the thread object is still emitting the finished
        // signal when this handler runs.
        worker->deleteLater();
        // What follows may start more work (a refresh after a copy) before
        // this ends; the window is done when nothing runs any more.
        then(std::move(*result));
        // endBusy comes after then, so work that the follow-up starts has already raised the
        // count. For example, after a copy the count is 1, the refresh raises it to 2, and this
        // line lowers it back to 1, so the window stays busy until the refresh also ends.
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
    // The m_busy > 0 check keeps a surplus endBusy from driving the count negative; workFinished
    // fires only when the count reaches zero.
    if (m_busy > 0 && --m_busy == 0) {
        updateActions();
        emit workFinished();
    }
}

void THaupt::refreshCatalogue(std::function<void()> then)
{
    beginBusy();
    // Each call raises the busy count once and queues its own follow-up, so a call made during a
    // running refresh adds its follow-up to the list instead of replacing one already waiting.
    m_afterRefresh.push_back(std::move(then));
    // A refresh already running goes round once more and ends for both.
    m_catalogue->startRefresh();
}

void THaupt::importCopied(int copied)
{
    const ImportOutcome outcome = importOutcome(copied);
    // When nothing was copied there is nothing to refresh, so the message appears at once;
    // otherwise it waits until the refresh has finished.
    if (copied == 0) {
        Dialogs::inform(this, outcome.title, outcome.message);
        return;
    }
    refreshCatalogue([this, outcome] { Dialogs::inform(this, outcome.title, outcome.message); });
}

void THaupt::tbnImportClick()
{
    MonthFilterOff();
    // The list and folder are read here on the window thread and captured by value, so the worker
    // never touches m_import or m_catalogue.
    const QStringList found = m_import->foundList();
    const QString logFolder = m_catalogue->logFolder();
    // Import is paused for the whole copy and resumed only in the follow-up, once the copy is
    // done.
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
    // An empty path means the dialog was cancelled.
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
    // The worker gets only this const pointer and calls removeLogFiles(false) through it; the rows
    // themselves are changed later, on the window thread.
    const Catalogue *catalogue = m_catalogue.get();
    runInBackground<DeleteOutcome>([catalogue] { return catalogue->removeLogFiles(false); },
                                   [this](DeleteOutcome outcome) {
                                       // Only the logs the outcome reports as removed lose their
                                       // rows; files that could not be deleted keep their entries.
                                       m_catalogue->removeRowsOfRemovedLogs(outcome);
                                       clearPreview();
                                       m_reportEntry = NoBookmark;
                                       QString error;
                                       // LoadSettings runs only if saving succeeded, so error
                                       // holds the message of whichever step failed first.
                                       if (!SaveSettings(&error) || !LoadSettings(&error))
                                           Dialogs::inform(this, tx(TextId::SFehler), error);
                                       // The kept-files list takes precedence; when it is present,
                                       // outcome.error is not shown.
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

void THaupt::runArchiveWork(ArchiveWork work,
                            std::function<void(bool, const QString &, const ArchiveRecord &)> then)
{
    QString error;
    // If the settings cannot be saved, no thread is started and the archive work does not run at
    // all.
    if (!saveIni(&error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return;
    }
    DbArchive::Hooks hooks;
    const LatestRelay<std::pair<int, int>> progress(
        this, [this](const std::pair<int, int> &p) { showProgress(p.first, p.second); });
    // The worker's progress goes through the copied relay, whose callback passes the current and
    // total values to showProgress.
    hooks.progress = [progress](int current, int total) { progress({current, total}); };
    struct Result
    {
        bool ok = false;
        QString error;
        ArchiveRecord record;
    };
    runInBackground<Result>(
        [work = std::move(work), hooks] {
            Result result;
            // The work function returns success and fills the record and error through the
            // pointers into the same Result.
            result.ok = work(hooks, &result.record, &result.error);
            return result;
        },
        [this, then = std::move(then)](Result result) {
            // Progress is reset with zero values before the follow-up reports anything.
            showProgress(0, 0);
            then(result.ok, result.error, result.record);
        });
}

void THaupt::mnuExportClick()
{
    // The time is taken before the folder dialog, so it marks when the command was chosen, not
    // when the user picked the folder.
    const QDateTime started = QDateTime::currentDateTime();
    const QString folder =
        Dialogs::existingDirectory(this, tx(TextId::SVerzeichnisWhlen1), settings.backupPath);
    if (folder.isEmpty())
        return;
    settings.backupPath = QDir::toNativeSeparators(folder);
    const QString workDir = settings.workDir;
    runArchiveWork(
        [workDir, folder, started](const DbArchive::Hooks &hooks, ArchiveRecord *record, QString *error) {
            return exportWithRecord(workDir, folder, started, record, error, hooks);
        },
        [this](bool ok, const QString &error, const ArchiveRecord &record) {
            // The entry count is shown again whether or not the export succeeded.
            m_catalogue->ShowEntryCount();
            if (!ok) {
                Dialogs::inform(this, tx(TextId::SFehler), error);
                return;
            }
            // Exported all the same (a backup is not held back), but never silently.
            if (!record.changed.isEmpty())
                Dialogs::inform(
                    this, tx(TextId::SACHTUNG1),
                    tr("Diese Logdateien wurden nach ihrer Aufnahme verändert; das Archiv enthält "
                       "sie so, wie sie jetzt sind, und der Verlauf vermerkt es:\n%1")
                        .arg(record.changed.join(QLatin1Char('\n'))));
            // The success message always follows the changed-files warning, because changed files
            // do not stop the export.
            Dialogs::inform(this, tx(TextId::SInformation), tx(TextId::SDieDatenbankWurdeErfolgreich));
        });
}

void THaupt::mnuImportClick()
{
    const QString archive =
        Dialogs::openFileName(this, QString(), settings.backupPath, QStringLiteral("Zip (*.zip)"));
    // A cancelled dialog or a path that no longer exists ends the command before the confirmation
    // question.
    if (archive.isEmpty() || !QFileInfo::exists(archive))
        return;
    if (Dialogs::ask(this, tx(TextId::SAchtung), tx(TextId::SDieDatenbankWirdKomplettber)) != QMessageBox::Ok)
        return;
    const QString workDir = settings.workDir;
    // The archive is checked whole before anything is replaced; a refused
    // archive leaves the database as it was.
    runArchiveWork(
        [workDir, archive](const DbArchive::Hooks &hooks, ArchiveRecord *record, QString *error) {
            return importWithRecord(workDir, archive, record, error, hooks);
        },
        [this](bool ok, const QString &error, const ArchiveRecord &record) {
            if (!ok) {
                Dialogs::inform(this, tx(TextId::SFehler), error);
                return;
            }
            if (!record.journalProblem.isEmpty())
                Dialogs::inform(
                    this, tx(TextId::SACHTUNG1),
                    tr("Der Verlauf des Archivs wurde neben dem eigenen abgelegt (\"%1\"), ist aber "
                       "nicht vollständig oder wurde verändert:\n%2")
                        .arg(QDir::toNativeSeparators(record.archiveJournal), record.journalProblem));
            Dialogs::inform(
                this, tx(TextId::SInformation),
                tr("Die Datenbank wurde importiert. Das Programm muss neu gestartet werden und wird "
                   "jetzt beendet.\n\nBitte starten Sie das Programm neu."));
            // The flag is set before close() so that this close does not save the settings over
            // the imported database.
            closeWithoutSave = true;
            close();
        });
}
