#include "thaupt.h"

#include "adminkey.h"
#include "datetime.h"
#include "inifile.h"
#include "platform.h"
#include "printerselection.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>

THaupt::THaupt(StartupEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("THaupt"));
    setWindowTitle(QStringLiteral("KT390-Printer"));
    resize(1180, 760);
}

THaupt::~THaupt() = default;

bool THaupt::initialise(QString *error)
{
    Q_UNUSED(error)
    MissedPolls = 5;
    closeWithoutSave = false;
    previewShown = false;
    Formats::setProcessWide();
    setWindowTitle(QStringLiteral("Corvanta Printer"));
    isAdmin = AdminKey::check(m_environment.currentDir, SettingsStore::programDirFor(m_environment.programFilePath));
    LoadSettings();
    return true;
}

void THaupt::LoadSettings()
{
    IniFile ini(m_environment.iniPath);
    QString iniError;
    if (!ini.load(&iniError))
        qWarning("%s", qPrintable(iniError)); // an unreadable INI file means defaults, as a missing one
    settings.programDir = SettingsStore::programDirFor(m_environment.programFilePath);
    SettingsStore::read(ini, settings);
    // One level only: a missing working directory is not created here.
    Platform::createSingleDirectory(QDir(settings.workDir).filePath(QStringLiteral("Logs")));

    if (PrinterSelection *printers = m_environment.printerSelection) {
        if (!printers->selectPrinter(settings.printerName)) {
            printers->announcePrinterSetup();
            if (const auto chosen = printers->runPrinterSetup())
                settings.printerName = *chosen;
        }
    }
}

bool THaupt::SaveSettings(QString *error)
{
    IniFile ini(m_environment.iniPath);
    if (!ini.load(error))
        return false; // never overwrite a file we could not read: its unknown keys would be lost
    SettingsStore::write(ini, settings, m_currentLocaleId);
    return ini.save(error);
}

void THaupt::closeEvent(QCloseEvent *event)
{
    if (!closeWithoutSave) {
        QString error;
        if (!SaveSettings(&error))
            QMessageBox::warning(this, QString(), error);
    }
    previewShown = false;
    event->accept();
}
