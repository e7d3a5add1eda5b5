#pragma once

#include "import.h"
#include "reportbuilder.h"
#include "settings.h"
#include "table.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class Catalogue;
class CatalogueModel;
class Datagram;
class IniFile;
class LanguageManager;
class PrinterSelection;
class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class ReportPreview;
class SystemPrinters;
class QProgressBar;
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

    // Commands and controls, by their names in the window.
    QToolBar *ToolBar1 = nullptr;
    QAction *tbExit = nullptr;
    QAction *tbPrint = nullptr;
    QAction *tbnImport = nullptr;
    QAction *tbtnImportFolder = nullptr;
    QAction *tbDownload = nullptr;
    QAction *tbDownloadAll = nullptr;
    QAction *tbSettings = nullptr;
    QAction *tbDelete = nullptr;
    QAction *tbFilter = nullptr;
    QMenu *mnuDownload = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuSavePdf = nullptr;
    QAction *mnuExport = nullptr;
    QAction *mnuImport = nullptr;
    QAction *mnuLoeschen = nullptr;
    QAction *mnuPrinterSettings = nullptr;
    QMenu *mnuSprache = nullptr;
    QTableView *DBGrid1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    ReportPreview *sbBericht = nullptr;
    QDateEdit *dtpFilter = nullptr;
    QProgressBar *pbProgress = nullptr;
    QTimer tmrCreateReport;

    CatalogueModel &catalogueModel() { return *m_model; }
    ReportBuilder &reportBuilder() { return *m_reports; }
    // The entry whose report the preview shows; prints stamp this one.
    Bookmark shownEntry() const { return m_shownEntry; }

    void tmrCreateReportTimer();
    void mnuPrintClick();
    void mnuPrinterSettingsClick();
    bool PrintShownReport();
    void tbFilterClick();
    // The month filter off: the picker hidden and the Filter button's image back.
    void MonthFilterOff();
    void dtpFilterChange();
    void tbnImportClick();
    void tbDeleteClick();
    void mnuLoeschenClick();
    void mnuExportClick();
    void mnuSavePdfClick();
    void tbSettingsClick();
    void mnuImportClick();
    void tbtnImportFolderClick();

    // Device link (thauptlink.cpp). The link socket lives as long as the
    // window; the connection dialog, the download and the command-line
    // tools reach it through link().
    UdpLink &link() { return *m_link; }
    TSchnittstelle &schnittstelle() { return *m_schnittstelle; }
    QTimer tmrHaupt;
    void tmrHauptTimer();
    void StatusUDPRead(const Datagram &datagram);
    // Puts StatusUDPRead into the link's receive slot: when the window is
    // shown, after the settings dialog and after a download.
    void installStatusHandler();
    void setDownloadCommandsEnabled(bool enabled);
    // For tests: every interval of the status polling multiplied by `scale`.
    void setPollTimeScale(double scale);
    int pollInterval(int milliseconds) const;

    // Log download (thauptdownload.cpp). FileCounter numbers the downloaded
    // files for the whole run: 0 at the start, never reset, 255 wraps to 0.
    void StartDownload(bool all);
    void tbDownloadClick();
    void tbDownloadAllClick();
    void mnuDownloadNewClick();
    void mnuDownloadAllClick();
    TImportLAN &importLAN();
    std::uint8_t FileCounter = 0;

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
    void retranslateUi();
    bool setUpLanguages(QString *error);
    void afterLanguageSwitch();
    void setupStatusPolling();
    void chooseController();
    void fitColumns();
    void placeMonthPicker();
    void refitPreview();
    int currentKind() const;
    ReportBuilder::Outcome buildCurrent(QString *error = nullptr);
    // Shows how far long work has come in the status bar; a total of 0 hides it.
    void showProgress(qint64 current, qint64 total);

    std::unique_ptr<CatalogueModel> m_model;
    std::unique_ptr<ReportBuilder> m_reports;
    std::unique_ptr<SystemPrinters> m_systemPrinters;
    PrinterSelection *m_printers = nullptr;
    Bookmark m_shownEntry = NoBookmark;
    StartupEnvironment m_environment;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<TImport> m_import;
    QLabel *m_statusPanel = nullptr;
    std::unique_ptr<LanguageManager> m_languages;
    std::unique_ptr<UdpLink> m_link;
    TSchnittstelle *m_schnittstelle = nullptr;
    double m_pollScale = 1.0;
    TImportLAN *m_importLAN = nullptr;
};
