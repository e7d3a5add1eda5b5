// The download window and the main window's download commands, offscreen,
// against the simulated controller on loopback.

#include "catalogue.h"
#include "controller.h"
#include "controllersim.h"
#include "dialogs.h"
#include "logbatch.h"
#include "thaupt.h"
#include "timportlan.h"
#include "udplink.h"
#include "windowparts.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generates a batch of count logs of mixed kind and writes each into dir under its own file name.
// The returned entries carry the exact bytes that the tests compare against what the download
// wrote.
QList<LogGen::BatchEntry> writeLogs(const QString &dir, int count)
{
    LogGen::BatchOptions batch;
    batch.count = count;
    batch.kind = LogGen::BatchKind::Mix;
    batch.samplesPerMinute = 12;
    const QList<LogGen::BatchEntry> entries = LogGen::makeBatch(batch);
    for (const LogGen::BatchEntry &entry : entries)
        LogGen::writeLog(dir, entry.file.name, entry.file.bytes);
    return entries;
}

// Holds the simulator settings that the tests share. Each test later copies this address and
// password into the download settings, and logDir is the folder that writeLogs filled.
Kt390Sim::ControllerOptions controllerOptions(const QString &logDir)
{
    Kt390Sim::ControllerOptions options;
    options.address = QHostAddress(QStringLiteral("127.0.0.4"));
    options.textPort = 0;
    options.password = "5829";
    options.logDir = logDir;
    options.blockSize = 4096;
    return options;
}

// Returns an empty array when the file cannot be opened, so a log the download never wrote fails
// the comparison against non-empty generated bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot builds its own simulator, window and settings. Only the temporary directory is kept as
// a member, and init replaces it before every slot.
class TestTImportLAN : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void windowRunsADownload();
    void failureIsShownOnce();
    void startDownloadFromTheMainWindow();

private:
    // Held by pointer so that init can swap in a new directory. The replaced one is deleted, and
    // the previous slot's files go with it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Queued message-box answers and recorded texts are reset, so answers left over from one slot
// cannot be used up in the next. The shownTexts checks then see only this slot's messages.
void TestTImportLAN::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Dialogs::answerNext({});
    Dialogs::clearShownTexts();
}

// Runs the window twice against one simulator that holds three logs. The first run downloads all
// three and counts them; the second finds nothing new and returns at once.
void TestTImportLAN::windowRunsADownload()
{
    const QString source = m_dir->filePath(QStringLiteral("controller"));
    const QList<LogGen::BatchEntry> entries = writeLogs(source, 3);
    const Kt390Sim::ControllerOptions options = controllerOptions(source);
    Kt390Sim::ControllerSim controller(options);
    QString error;
    // On failure start fills error, which QVERIFY2 prints.
    QVERIFY2(controller.start(&error), qPrintable(error));

    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    UdpLink link;
    std::uint8_t counter = 0;
    // counter is passed by reference and the window advances it during the import; for three logs
    // it must end at 3.
    TImportLAN window(counter, &main);
    QCOMPARE(window.windowTitle(), QStringLiteral("Logs importieren..."));
    QCOMPARE(window.size(), QSize(206, 75));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.lblLast->text(), QStringLiteral("."));
    // The timer is idle after construction. Its 20 ms period is what failureIsShownOnce shortens.
    QVERIFY(!window.Timer1.isActive());
    QCOMPARE(window.Timer1.interval(), 20);

    DownloadSettings settings;
    settings.workDir = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(settings.workDir)); // the log folder itself is made by the download
    settings.deviceIp = QStringLiteral("127.0.0.4");
    // blockPort is known only after start, so the settings are filled once the simulator runs.
    settings.devicePort = controller.blockPort();
    settings.devicePassword = "5829";
    window.prepare(&link, settings, false);
    QString handlerWhileShown;
    // A zero-delay single shot fires once exec's event loop is running. It records which receive
    // handler the link dispatches to while the window is up.
    QTimer::singleShot(0, &window, [&] { handlerWhileShown = link.OnUDPRead(); });
    // exec returns only when the window closes itself, and Accepted marks a completed download.
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QCOMPARE(handlerWhileShown, QStringLiteral("DownloadUDPRead"));
    // The timer must be stopped again once the window has closed.
    QVERIFY(!window.Timer1.isActive());
    // Every generated log must arrive byte for byte in the Logs subfolder of the work folder.
    for (const LogGen::BatchEntry &entry : entries)
        QCOMPARE(fileBytes(settings.workDir + QStringLiteral("/Logs/") + entry.file.name), entry.file.bytes);
    QVERIFY(window.lblFortschritt->text().startsWith(QStringLiteral("Lade Block ")));
    const QString last = window.lblLast->text();
    QVERIFY2(last.startsWith(QStringLiteral("Importierter Prozess: ")), qPrintable(last));
    QCOMPARE(counter, 3);

    // Nothing new: the window closes at once and lblLast keeps its text.
    window.prepare(&link, settings, false);
    // prepare is called again on the same window, link and settings, and the simulator still holds
    // the same three logs.
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    // The progress label still holds its waiting text, so no block was loaded in this run.
    QCOMPARE(window.lblFortschritt->text(), QStringLiteral("Bitte warten..."));
    QCOMPARE(window.lblLast->text(), last);
    // Neither run showed a message box.
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// With options.stopAfter set to 0 the download cannot complete. The window must report the failure
// with exactly one untitled message and then close itself.
void TestTImportLAN::failureIsShownOnce()
{
    const QString source = m_dir->filePath(QStringLiteral("controller"));
    writeLogs(source, 1);
    Kt390Sim::ControllerOptions options = controllerOptions(source);
    options.stopAfter = 0;
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    UdpLink link;
    std::uint8_t counter = 0;
    // Constructed without a parent, unlike in the first test.
    TImportLAN window(counter);
    DownloadSettings settings;
    settings.workDir = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(settings.workDir)); // the log folder itself is made by the download
    settings.deviceIp = QStringLiteral("127.0.0.4");
    settings.devicePort = controller.blockPort();
    settings.devicePassword = "5829";
    window.prepare(&link, settings, true);
    // A 1 ms timer period shortens the waits, so the failing run ends quickly.
    window.Timer1.setInterval(1);
    // Two answers are queued though only one message is expected. A second box would then not hang
    // exec, and it would show up as an extra entry in shownTexts.
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    window.exec();
    QCOMPARE(Dialogs::shownTexts(), QStringList(QStringLiteral("Es ist ein Fehler aufgetreten!")));
    QCOMPARE(Dialogs::shownTitles(), QStringList(QString())); // no title
    // The simulator's request count is pinned, so any change in how often the window asks before
    // giving up shows here.
    QCOMPARE(controller.stats().requests, 11);
    QVERIFY(!window.isVisible());
}

// The toolbar's "Download Neue" and the menu's "alle Logs": the month
// filter off, the commands off while the window is open, the files
// catalogued afterwards, the numbering going on into the next download.
void TestTImportLAN::startDownloadFromTheMainWindow()
{
    const QString source = m_dir->filePath(QStringLiteral("controller"));
    const QList<LogGen::BatchEntry> entries = writeLogs(source, 4);
    const Kt390Sim::ControllerOptions options = controllerOptions(source);
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    // Separate program, current and work folders keep every startup path of the main window inside
    // the temporary directory.
    for (const char *folder : {"program", "cwd", "work"})
        QVERIFY(QDir(m_dir->path()).mkpath(QString::fromLatin1(folder)));
    const QString work = m_dir->filePath(QStringLiteral("work"));
    // The work folder is prepared as a catalogue folder before the main window reads it.
    QVERIFY(Catalogue::initialiseWorkDir(work));
    StartupEnvironment e;
    e.programFilePath = m_dir->filePath(QStringLiteral("program/corvanta-printer"));
    e.currentDir = m_dir->filePath(QStringLiteral("cwd"));
    e.iniPath = m_dir->filePath(QStringLiteral("program/corvanta-printer.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    QFile ini(e.iniPath);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The ini file points WORK at the temporary work folder, where the Logs folder and the
    // catalogue are checked later.
    ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n");
    ini.close();

    THaupt w(e);
    QVERIFY(w.initialise(&error));
    w.closeWithoutSave = true;
    w.show();
    // The device settings are written directly on the window, without going through the connection
    // dialog.
    w.settings.deviceIp = QStringLiteral("127.0.0.4");
    w.settings.devicePort = controller.blockPort();
    w.settings.devicePassword = QStringLiteral("5829");
    // The controller answers a status poll; the next tick offers the downloads.
    w.StatusUDPRead(Datagram("APP: KT390", QStringLiteral("127.0.0.4"), ControllerLink::TextPort));
    w.tmrHauptTimer();
    QAction *downloadNew = WindowParts::action(w, "tbDownload");
    QAction *downloadAll = WindowParts::action(w, "mnuDownloadAll");
    auto *downloadMenu = WindowParts::child<QMenu>(w, "mnuDownload");
    // True if any of the three is enabled, so a false reading proves that all three were disabled
    // at the same moment.
    const auto commandsEnabled = [&] {
        return downloadNew->isEnabled() || downloadAll->isEnabled() || downloadMenu->isEnabled();
    };
    QVERIFY(commandsEnabled());
    // The toolbar button and the menu item are one command.
    QCOMPARE(downloadNew, WindowParts::action(w, "mnuDownloadNew"));
    QVERIFY(downloadMenu->actions().contains(downloadNew));
    QVERIFY(downloadMenu->actions().contains(downloadAll));
    // The toolbar and menu entries for all logs resolve to one QAction, as the new-logs command
    // does.
    QCOMPARE(WindowParts::action(w, "tbDownloadAll"), downloadAll);

    QDateEdit *picker = WindowParts::monthPicker(w);
    QTableView *grid = WindowParts::grid(w);
    // A month without logs, so that the filter on shows no row.
    picker->setDate(QDate(2000, 1, 1));
    // tbFilterClick toggles the month filter; here it turns the filter on.
    w.tbFilterClick();
    QVERIFY(picker->isVisible());

    // These start at true so that the checks for false below fail if Timer1 never fired during the
    // download.
    bool enabledDuring = true;
    bool pollingDuring = true;
    QString handlerDuring;
    // Sampled on each tick of the import window's timer, so the values are read while the download
    // runs.
    connect(&w.importLAN().Timer1, &QTimer::timeout, this, [&] {
        enabledDuring = commandsEnabled();
        pollingDuring = w.tmrHaupt.isActive();
        handlerDuring = w.link().OnUDPRead();
    });
    // A message box would say something went wrong; answered, so that it cannot hang the test.
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    QSignalSpy finished(&w, &THaupt::workFinished);
    downloadNew->trigger();
    // The month filter goes off before anything arrives.
    QVERIFY(picker->isHidden());
    // workFinished marks the end of the first download, and the wait allows up to 60 s.
    QVERIFY(finished.wait(60000));
    QVERIFY(!enabledDuring);
    QVERIFY(!pollingDuring);
    QCOMPARE(handlerDuring, QStringLiteral("DownloadUDPRead"));
    // After the download the link is handed back to the status handler, and the main timer runs
    // again.
    QCOMPARE(w.link().OnUDPRead(), QStringLiteral("StatusUDPRead"));
    QVERIFY(w.tmrHaupt.isActive());
    QVERIFY(downloadNew->isEnabled() && downloadAll->isEnabled() && downloadMenu->isEnabled());
    QVERIFY(picker->isHidden());
    // Four logs are catalogued, and with the filter off the grid lists all four.
    QCOMPARE(w.catalogue().entryCount(), 4);
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(w.FileCounter, 4);

    // "alle Logs" from the menu with the month filter on: the filter goes
    // off here too, and the same logs come once more, numbered on.
    w.tbFilterClick();
    QVERIFY(picker->isVisible());
    QCOMPARE(grid->model()->rowCount(), 0);
    // Cleared so that the spy holds only the second download's signal.
    finished.clear();
    downloadAll->trigger();
    QVERIFY(picker->isHidden());
    QVERIFY(finished.wait(60000));
    // The counter continues from 4, so four more logs make 8.
    QCOMPARE(w.FileCounter, 8);
    const QStringList names = QDir(work + QStringLiteral("/Logs")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 8);
    // Sorted by name, the eighth file carries the 007_ prefix. The second download's names
    // therefore continued after the first's instead of restarting.
    QVERIFY(names.last().startsWith(QStringLiteral("007_")));
    // With the filter off again, the grid lists every catalogue entry.
    QCOMPARE(grid->model()->rowCount(), w.catalogue().entryCount());
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

QTEST_MAIN(TestTImportLAN)
#include "tst_timportlan.moc"
