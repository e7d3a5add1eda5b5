#pragma once

#include "settings.h"

#include <QMainWindow>

class IniFile;
class PrinterSelection;

// Where the program runs: its file, the process's current directory and the
// INI file. Passed in so that tests can start the window in a sandbox.
struct StartupEnvironment
{
    QString programFilePath;
    QString currentDir;
    QString iniPath;
    PrinterSelection *printerSelection = nullptr;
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

    void LoadSettings();
    bool SaveSettings(QString *error = nullptr);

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
    int m_currentLocaleId = 0;
};
