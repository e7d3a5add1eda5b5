#pragma once

#include "catalogue.h"
#include "downloadrun.h"
#include "import.h"
#include "records.h"
#include "reportbuilder.h"
#include "settings.h"

#include <QMainWindow>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class CatalogueModel;
namespace DbArchive {
struct Hooks;
}
class Datagram;
class IniFile;
class LanguageManager;
class PrinterSelection;
class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QSystemTrayIcon;
class QTableView;
class QToolBar;
class ReportPreview;
class SystemPrinters;
class TImportLAN;
class TSchnittstelle;
class UdpLink;

// Where the program runs: its file, the process's current directory and the
// INI file. Passed in so that tests can start the window in a sandbox.
struct StartupEnvironment
{
    QString programFilePath;
    QString currentDir;
    QString iniPath;
    // The printers; the platform's print system when none is given. A given
    // one is also asked at start-up whether the stored printer exists.
    PrinterSelection *printerSelection = nullptr;
    // The volumes the drive watcher looks at; the platform's when empty.
    TImport::VolumeSource volumes;
};

// The main window. It owns the settings of the run and performs the start-up
// sequence; closing it makes the settings permanent.
//
// The grid's current index is the only "current" entry. Every command takes
// the ids of the entries it acts on from the grid (or the id of the entry
// whose report the preview shows) at the moment it runs. Menu items and
// toolbar buttons of one command share one QAction; updateActions() derives
// every action's enabled state from the window's state. Long work (refresh,
// imports, export, database import, deleting everything) runs on a worker
// thread; its results are applied here in one step.
class THaupt final : public QMainWindow, private ReportHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THaupt)

public:
    explicit THaupt(StartupEnvironment environment, QWidget *parent = nullptr);
    ~THaupt() override;

    // The start-up sequence after the window is built. False with a message
    // when the program cannot start.
    bool initialise(QString *error);

    // Reads the settings and opens the catalogue; false with a message when
    // the catalogue cannot be opened.
    bool LoadSettings(QString *error = nullptr);
    bool SaveSettings(QString *error = nullptr);

    Catalogue &catalogue() { return *m_catalogue; }
    TImport &importWatcher() { return *m_import; }

    // The language in use; what LANG/ID stores.
    int currentLocaleId() const;
    LanguageManager &languages() { return *m_languages; }

    AppSettings settings;
    int isAdmin = 0;
    bool closeWithoutSave = false;
    bool previewShown = false;
    int MissedPolls = 5;

    CatalogueModel &catalogueModel() { return *m_model; }
    ReportBuilder &reportBuilder() { return *m_reports; }
    // The entry whose report the preview shows; prints stamp this one.
    EntryId shownEntry() const { return m_shownEntry; }
    // The grid's current entry; none until the user chooses one.
    EntryId currentEntry() const;
    // True while long work runs (refresh, import, export, deletion).
    bool isBusy() const { return m_busy > 0; }

    // Commands; each is the one handler of its action.
    void tmrCreateReportTimer();
    void mnuPrintClick();
    void mnuPrinterSettingsClick();
    bool PrintShownReport();
    void tbFilterClick();
    // The month filter off: the picker hidden and the Filter button's image back.
    void MonthFilterOff();
    void dtpFilterChange();
    void tbnImportClick();
    void tbtnImportFolderClick();
    void tbDeleteClick();
    void mnuLoeschenClick();
    void mnuExportClick();
    void mnuImportClick();
    void mnuSavePdfClick();
    void tbSettingsClick();
    // "Verlauf…": the journal of acts, newest first, filtered by entry.
    void mnuVerlaufClick();
    // "Übersicht…": the month's entries on one report, for an inspection.
    void mnuUebersichtClick();
    // The records of new entries into the PDF archive, when it is on; on a worker.
    void archiveNewEntries(const QStringList &fileNames);

    // Starts a refresh of the catalogue on a worker; the window stays busy
    // until it is applied. `then` runs afterwards on the window's thread.
    void refreshCatalogue(std::function<void()> then = {});

    // Builds the report of the grid's current entry 150 ms after the last
    // click or arrow key; tests may shorten it.
    QTimer tmrCreateReport;

    // Device link (thauptlink.cpp). The link socket lives as long as the
    // window; the connection dialog, the download and the command-line
    // tools reach it through link().
    UdpLink &link() { return *m_link; }
    TSchnittstelle &schnittstelle() { return *m_schnittstelle; }
    void tmrHauptTimer();
    void StatusUDPRead(const Datagram &datagram);
    // Puts StatusUDPRead into the link's receive slot: when the window is
    // shown, after the settings dialog and after a download.
    void installStatusHandler();
    // For tests: every interval of the status polling multiplied by `scale`.
    void setPollTimeScale(double scale);
    int pollInterval(int milliseconds) const;
    QTimer tmrHaupt;

    // Log download (thauptdownload.cpp). FileCounter numbers the downloaded
    // files for the whole run: 0 at the start, never reset, 255 wraps to 0.
    // The month filter goes off first, from the toolbar and the menu alike.
    void StartDownload(bool all);
    void tbDownloadClick();
    void tbDownloadAllClick();
    TImportLAN &importLAN();
    std::uint8_t FileCounter = 0;

    // Automatic download (thauptdownload.cpp). With settings.autoDownload, a
    // status tick that finds the controller answering fetches its new logs
    // without a window, on a link socket of its own, so that the dialogs that
    // take the window's link socket do not cut it off. Progress, the result
    // and failures are shown in the status bar (lblDownload), never in a
    // message box; a failed attempt is made again at the next tick that finds
    // the controller. The status polling pauses meanwhile. A manual download
    // asked for while it runs follows it.
    bool autoDownloadActive() const { return m_autoActive; }
    // For tests: the tick of every download (the window's and the automatic one).
    void setDownloadTickInterval(int ms);

signals:
    // Long work has ended: nothing runs any more and its result is shown.
    void workFinished();
    // An automatic download has ended and what it brought is in the
    // catalogue; `ok` is false when the transfer failed.
    void autoDownloadFinished(bool ok);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ReportHost
    void setPrintEnabled(bool enabled) override;
    void showMessage(const QString &text, const QString &caption) override;
    bool renderPreview(QIODevice *stream, QString *error) override;
    double zoomPageFactor() const override;
    void setZoomFactor(double factor) override;

    void buildWindow();
    void buildActions();
    void retranslateUi();
    bool setUpLanguages(QString *error);
    void afterLanguageSwitch();
    void setupStatusPolling();
    void chooseController();
    // The first four columns as wide as their contents; once, at the start.
    void sizeColumns();
    // The result column takes the rest of the grid, at least 120 pixels.
    void fitLastColumn();
    void placeMonthPicker();
    void refitPreview();
    // The ids of the grid's marked rows, in the grid's order.
    QList<EntryId> markedEntries() const;
    void setCurrentEntry(EntryId id);
    ReportBuilder::Outcome buildReportOf(EntryId id, QString *error = nullptr);
    void clearPreview();
    // Shows how far long work has come in the status bar; a total of 0 hides it.
    void showProgress(qint64 current, qint64 total);
    // Every action's enabled state from the window's state.
    void updateActions();
    void setDownloadCommandsEnabled(bool enabled);
    // What a download talks to and where it writes, from the settings.
    DownloadSettings downloadSettings() const;
    void startAutoDownload();
    void autoDownloadEnded(bool ok, const QString &address);
    void showAutoDownloadProgress(const QString &progress);
    // Runs `work` on a worker thread and `then` with its result here; the
    // window is busy meanwhile.
    template <typename Result>
    void runInBackground(std::function<Result()> work, std::function<void(Result)> then);
    void beginBusy();
    void endBusy();
    void importCopied(int copied);
    // The settings file only (SaveSettings writes the catalogue too).
    bool saveIni(QString *error);
    // Export and import of the database: the settings are saved now; the
    // catalogue on disk is current (every change is saved as it is made);
    // `work` runs on a worker and reports progress through the hooks.
    using ArchiveWork =
        std::function<bool(const DbArchive::Hooks &hooks, ArchiveRecord *record, QString *error)>;
    void runArchiveWork(ArchiveWork work,
                        std::function<void(bool ok, const QString &error, const ArchiveRecord &record)> then);

    // --- the record of acts ---------------------------------------------------
    // Journals acts of the window (and saves the catalogue when its rows
    // changed) under the working directory's lock; false with a message.
    // `change` runs under the lock first, on the catalogue as it is on disk.
    bool recordActs(std::vector<JournalAct> acts, bool rowsChanged, QString *error,
                    const std::function<bool(QString *)> &change = {});
    // The warning over a record whose log changed after its intake, and the
    // mismatch on record (once per log and bytes in a run).
    void showRecordCheck();
    // Says at start-up when the journal's chain or head does not hold.
    void checkJournalAtStart();

    // --- failed runs ------------------------------------------------------------
    // New entries whose run failed are announced (a notice above the grid
    // that stays until acknowledged, and the system tray) and kept, also
    // across starts, until the user acknowledges them; each acknowledgement
    // goes on record.
    void announceFailedRuns(const QStringList &fileNames);
    void acknowledgeFailedRuns();
    QStringList pendingFailedRuns() const { return m_failedRuns; }
    void showFailedRuns();

    std::unique_ptr<CatalogueModel> m_model;
    std::unique_ptr<ReportBuilder> m_reports;
    std::unique_ptr<SystemPrinters> m_systemPrinters;
    PrinterSelection *m_printers = nullptr;
    // The entry whose report the preview shows, and whether it can be printed.
    EntryId m_shownEntry = NoBookmark;
    bool m_printable = false;
    // How the shown record's log stood against its fingerprint.
    FingerprintCheck m_shownCheck = FingerprintCheck::NotTaken;
    QByteArray m_shownSha;
    QString m_shownFile;
    QSet<QByteArray> m_mismatchesOnRecord;
    QStringList m_failedRuns; // log file names, oldest first
    QSystemTrayIcon *m_tray = nullptr;
    // The entry a report was last built (or found damaged) for: deleting is
    // offered only while it is the grid's current entry.
    EntryId m_reportEntry = NoBookmark;
    // Kept across a reset of the grid's rows (filter, sort, refresh).
    EntryId m_keptCurrent = NoBookmark;
    QList<EntryId> m_keptMarked;
    bool m_columnsSized = false;
    int m_busy = 0;
    bool m_downloadsAnswered = false;
    bool m_downloading = false;
    StartupEnvironment m_environment;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<TImport> m_import;
    std::unique_ptr<LanguageManager> m_languages;
    std::unique_ptr<UdpLink> m_link;
    TSchnittstelle *m_schnittstelle = nullptr;
    double m_pollScale = 1.0;
    TImportLAN *m_importLAN = nullptr;
    int m_downloadTick = DownloadRun::TickInterval;
    // The automatic download: its socket (made at its first use) and its
    // run. Active from its start until what it brought is catalogued;
    // fetching once log blocks come, which is when the download commands go
    // off (a look for new logs that finds none is too short to show).
    std::unique_ptr<UdpLink> m_autoLink;
    std::unique_ptr<DownloadRun> m_autoRun;
    bool m_autoActive = false;
    bool m_autoFetching = false;
    bool m_autoFailureShown = false;
    std::optional<bool> m_queuedDownload; // a manual download (all?) waiting for the automatic one
    QLabel *lblDownload = nullptr;
    QList<QThread *> m_workers;
    std::vector<std::function<void()>> m_afterRefresh;

    // Controls and commands, by their names in the window.
    QToolBar *ToolBar1 = nullptr;
    QAction *actExit = nullptr;
    QAction *actPrint = nullptr;
    QAction *actImportDrive = nullptr;
    QAction *actImportFolder = nullptr;
    QAction *actDownloadNew = nullptr;
    QAction *actDownloadAll = nullptr;
    QAction *actSettings = nullptr;
    QAction *actDelete = nullptr;
    QAction *actFilter = nullptr;
    QAction *actSavePdf = nullptr;
    QAction *actExport = nullptr;
    QAction *actImportDatabase = nullptr;
    QAction *actDeleteAll = nullptr;
    QAction *actPrinterSettings = nullptr;
    QAction *actHelp = nullptr;
    QAction *actJournal = nullptr;
    QAction *actOverview = nullptr;
    QMenu *mnuDownload = nullptr;
    QMenu *mnuSprache = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    ReportPreview *sbBericht = nullptr;
    QLabel *lblRecordWarning = nullptr;
    QWidget *frmFailedRuns = nullptr;
    QLabel *lblFailedRuns = nullptr;
    QDateEdit *dtpFilter = nullptr;
    QProgressBar *pbProgress = nullptr;
    QLabel *m_statusPanel = nullptr;
};
