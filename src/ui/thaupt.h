#pragma once

#include "import.h"
#include "settings.h"

#include <QMainWindow>

#include <memory>

class Catalogue;
class IniFile;
class PrinterSelection;
class QLabel;

// Where the program runs: its file, the process's current directory and the
// INI file. Passed in so that tests can start the window in a sandbox.
struct StartupEnvironment
{
    QString programFilePath;
    QString currentDir;
    QString iniPath;
    PrinterSelection *printerSelection = nullptr;
    // The volumes the drive watcher looks at; the platform's when empty.
    TImport::VolumeSource volumes;
};

// The main window. It owns the settings of the run and performs the start-up
// sequence; closing it makes the settings permanent.
class THaupt final : public QMainWindow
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
    int currentLocaleId() const { return m_currentLocaleId; }

    AppSettings settings;
    int isAdmin = 0;
    bool closeWithoutSave = false;
    bool previewShown = false;
    int MissedPolls = 5;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    StartupEnvironment m_environment;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<TImport> m_import;
    QLabel *m_statusPanel = nullptr;
    int m_currentLocaleId = 0;
};
