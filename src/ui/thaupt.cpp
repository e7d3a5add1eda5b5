#include "thaupt.h"

#include "adminkey.h"
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "dialogs.h"
#include "inifile.h"
#include "languagemanager.h"
#include "languagemenu.h"
#include "platform.h"
#include "printerselection.h"
#include "processchart.h"
#include "reportpreview.h"
#include "systemprinters.h"
#include "textcache.h"
#include "texts.h"
#include "timportlan.h"
#include "tschnittstelle.h"
#include "udplink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>

THaupt::THaupt(StartupEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("THaupt"));
    setWindowTitle(QStringLiteral("KT390-Printer"));
    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusBar()->addWidget(m_statusPanel, 1);
    m_catalogue = std::make_unique<Catalogue>();
    connect(m_catalogue.get(), &Catalogue::statusText, m_statusPanel, &QLabel::setText);
    m_import = std::make_unique<TImport>(*m_catalogue, m_environment.volumes);
    m_model = std::make_unique<CatalogueModel>(*m_catalogue);
    m_reports = std::make_unique<ReportBuilder>(static_cast<ReportHost *>(this));
    m_systemPrinters = std::make_unique<SystemPrinters>();
    m_systemPrinters->setParentWidget(this);
    m_printers = m_environment.printerSelection ? m_environment.printerSelection : m_systemPrinters.get();
    // German is the language the program is written in.
    m_languages = std::make_unique<LanguageManager>(QStringLiteral("corvanta"),
                                                    QLocale(QLocale::German, QLocale::Germany));
    buildWindow();
    // A client area of 889 by 545 pixels below the menu bar at start.
    resize(889, 545 + menuBar()->sizeHint().height());
    setupStatusPolling();
}

THaupt::~THaupt()
{
    // Work still running finishes first: it writes into the working directory.
    for (QThread *worker : std::as_const(m_workers))
        worker->wait();
    // The connection dialog and the download window let go of the link
    // socket before the socket goes.
    delete m_schnittstelle;
    delete m_importLAN;
}

bool THaupt::initialise(QString *error)
{
    MissedPolls = 5;
    closeWithoutSave = false;
    previewShown = false;
    Formats::setProcessWide();
    setWindowTitle(QStringLiteral("Corvanta Printer"));
    isAdmin = AdminKey::check(m_environment.currentDir,
                              SettingsStore::programDirFor(m_environment.programFilePath));
    if (!LoadSettings(error) || !setUpLanguages(error))
        return false;
    actDelete->setVisible(isAdmin == 1);
    placeMonthPicker();
    updateActions();
    m_reports->setLogFolder(m_catalogue->logFolder());
    m_import->tmrImport.start();
    tmrHaupt.start();
    connect(m_catalogue.get(), &Catalogue::journalFailed, this,
            [this](const QString &why) { Dialogs::inform(this, tx(TextId::SFehler), why); });
    // Entries of an earlier version get their fingerprints at once.
    if (m_catalogue->lacksFingerprints())
        refreshCatalogue();
    // Failed runs not yet acknowledged, from an earlier run of the program.
    showFailedRuns();
    // After the window shows: a broken history is said, and the program goes on.
    QTimer::singleShot(0, this, &THaupt::checkJournalAtStart);
    return true;
}

bool THaupt::LoadSettings(QString *error)
{
    IniFile ini(m_environment.iniPath);
    QString iniError;
    if (!ini.load(&iniError))
        qWarning("%s", qPrintable(iniError)); // an unreadable INI file means defaults, as a missing one
    settings.programDir = SettingsStore::programDirFor(m_environment.programFilePath);
    SettingsStore::read(ini, settings);
    // A first start: the default working directory does not exist yet, so
    // it gets its log folder and an empty catalogue. A working directory
    // that exists without its catalogue is an error (below), never an
    // empty start.
    if (QDir::cleanPath(settings.workDir) == QDir::cleanPath(SettingsStore::defaultWorkDir()) &&
        !QFileInfo::exists(settings.workDir) && !Catalogue::initialiseWorkDir(settings.workDir, error))
        return false;
    // One level only: a missing working directory is not created here.
    Platform::createSingleDirectory(QDir(settings.workDir).filePath(QStringLiteral("Logs")));

    if (PrinterSelection *printers = m_environment.printerSelection) {
        if (!printers->selectPrinter(settings.printerName)) {
            printers->announcePrinterSetup();
            if (const auto chosen = printers->runPrinterSetup())
                settings.printerName = *chosen;
        }
    }
    m_catalogue->setWorkDir(settings.workDir);
    return m_catalogue->OpenCatalogue(error);
}

int THaupt::currentLocaleId() const
{
    return m_languages->currentLocaleId();
}

bool THaupt::setUpLanguages(QString *error)
{
    if (!m_languages->setModuleFolder(settings.workDir, error))
        return false;
    m_languages->initialise(QDir(settings.programDir).filePath(QStringLiteral("lang")));
    LanguageMenu::fill(mnuSprache, *m_languages);
    m_languages->setBeforeSwitch([] {});
    m_languages->setAfterSwitch([this] { afterLanguageSwitch(); });
    if (settings.languageId != 0) {
        // A language that is no longer installed starts the program in German.
        QString switchError;
        if (!m_languages->switchTo(settings.languageId, &switchError))
            qWarning("%s", qPrintable(switchError));
    }
    return true;
}

void THaupt::afterLanguageSwitch()
{
    m_model->retranslate();
    TextCache::instance().fill();
    m_reports->chart().setTranslatedTitles(tx(TextId::STemperatur), tx(TextId::SLeitwert), tx(TextId::SZeit));
    setWindowTitle(QStringLiteral("Corvanta Printer"));
    m_catalogue->ShowEntryCount();
    fitLastColumn();
}

bool THaupt::SaveSettings(QString *error)
{
    // The settings are written even when the catalogue cannot be: the two
    // files do not depend on each other.
    // Every change of the catalogue was saved when it was made; this save
    // starts from the file as it is, so another writer's rows stay.
    QString catalogueError;
    const bool catalogueSaved = recordActs({}, true, &catalogueError);
    const bool iniSaved = saveIni(error);
    if (!catalogueSaved && error)
        *error = catalogueError;
    return catalogueSaved && iniSaved;
}

bool THaupt::saveIni(QString *error)
{
    IniFile ini(m_environment.iniPath);
    // Never overwrite a file that could not be read: its unknown keys would be lost.
    return ini.load(error) && (SettingsStore::write(ini, settings, currentLocaleId()), ini.save(error));
}

void THaupt::closeEvent(QCloseEvent *event)
{
    if (!closeWithoutSave) {
        QString error;
        if (!SaveSettings(&error))
            Dialogs::inform(this, QString(), error);
    }
    previewShown = false;
    event->accept();
}
