/*
 * Qt Test cases for how the main window starts and closes. Each test calls environment() to get a
 * StartupEnvironment with its own program, cwd and work folders in a shared temporary sandbox, and
 * an ini whose only key points WORK at that work folder. A THaupt is built from the environment,
 * and initialise() must succeed before the window is shown; if it fails, the reason is returned in
 * the error string. The tests then check the settings read from the ini, the ini and catalogue
 * left on disk after close(), the printer choice and the toolbar layout. Setting closeWithoutSave
 * before a window goes away stops it from saving on close, as closeWithoutSaveLeavesFilesAlone
 * checks.
 */
#include "adminkey.h"
#include "catalogue.h"
#include "inifile.h"
#include "fakeprinters.h"
#include "thaupt.h"
#include "windowparts.h"

#include <QApplication>
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>


// Every test passes environment() a different folder name, so no test sees another test's ini, KEY
// file or catalogue in the shared sandbox.
class TestTHaupt : public QObject
{
    Q_OBJECT

private:
    // QTemporaryDir deletes itself when the test object is destroyed, so every folder made below
    // it is removed after the last test.
    QTemporaryDir m_sandbox;
    // currentDir is a folder of its own, apart from program and work, so a KEY file written there
    // by administratorKey reaches that window only.
    StartupEnvironment environment(const QString &name)
    {
        QDir(m_sandbox.path()).mkpath(name + QStringLiteral("/program"));
        QDir(m_sandbox.path()).mkpath(name + QStringLiteral("/cwd"));
        QDir(m_sandbox.path()).mkpath(name + QStringLiteral("/work"));
        StartupEnvironment e;
        e.programFilePath = m_sandbox.filePath(name + QStringLiteral("/program/corvanta-printer"));
        e.currentDir = m_sandbox.filePath(name + QStringLiteral("/cwd"));
        e.iniPath = m_sandbox.filePath(name + QStringLiteral("/program/corvanta-printer.ini"));
        // The list of volumes is always empty, so start-up finds no volume on this machine.
        e.volumes = [] { return QList<Platform::Volume>(); };
        // Every window of these tests works in the sandbox, never in the user's folders.
        const QString work = m_sandbox.filePath(name + QStringLiteral("/work"));
        Catalogue::initialiseWorkDir(work);
        // The ini holds nothing but PATH/WORK, so every other setting starts at its default;
        // firstStartAndClose checks that closing writes those defaults out.
        writeFile(e.iniPath, "[PATH]\nWORK=" + QDir::toNativeSeparators(work).toUtf8() + "\n");
        return e;
    }
    // QVERIFY leaves only this helper when it fails; the caller carries on, but the failure is
    // still recorded for the test.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // WriteOnly empties a file that already exists, so the bytes passed here replace any
        // earlier ini completely.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void applicationFontIsReal();
    void firstStartAndClose();
    void lostCatalogueEndsStartUp();
    void firstStartCreatesDefaultWorkDir();
    void keysTheProgramDoesNotKnowSurvive();
    void closeWithoutSaveLeavesFilesAlone();
    void administratorKey();
    void printerSeam();
};

// QFontInfo names the family that is really used, which can differ from the one asked for; it has
// to be one of the installed families.
void TestTHaupt::applicationFontIsReal()
{
    // Without fonts the offscreen platform draws boxes and nothing fails: make it fail.
    QVERIFY(!QFontDatabase::families().isEmpty());
    const QFontInfo info(QApplication::font());
    QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
}

void TestTHaupt::firstStartAndClose()
{
    StartupEnvironment e = environment(QStringLiteral("first"));
    const QString work = m_sandbox.filePath(QStringLiteral("first/work"));
    // The work folder is rebuilt from scratch and its Logs folder removed, so the check further
    // down shows that initialise() creates Logs again.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    QVERIFY(Catalogue::initialiseWorkDir(work));
    QDir(work + QStringLiteral("/Logs")).removeRecursively();
    {
        THaupt w(e);
        QString error;
        QVERIFY(w.initialise(&error));
        QCOMPARE(w.windowTitle(), QStringLiteral("Corvanta Printer"));
        QCOMPARE(w.isAdmin, 0);
        // A new window starts with MissedPolls at 5, the count it treats as a controller it has
        // not heard.
        QCOMPARE(w.MissedPolls, 5);
        QCOMPARE(w.settings.programDir, QDir::toNativeSeparators(m_sandbox.filePath(QStringLiteral("first/program"))));
        QVERIFY(QFileInfo(work + QStringLiteral("/Logs")).isDir());
        QCOMPARE(w.settings.devicePassword, QStringLiteral("5829"));
        w.show();
        // There is no closeWithoutSave here, so close() saves, and the loop below reads back what
        // it wrote.
        QVERIFY(w.close());
    }
    IniFile ini(e.iniPath);
    QVERIFY(ini.load());
    // Every one of these section/key pairs must be in the ini after the save, even though it held
    // only PATH/WORK before.
    for (const auto &[section, key] : {std::pair{"PATH", "WORK"}, {"PATH", "IMPORT"}, {"PATH", "BACKUP"},
                                       {"PRINTER", "DEVICE"}, {"ETH", "IP"}, {"ETH", "PWD"}, {"ETH", "PORT"},
                                       {"ETH", "BROADCAST"}, {"LANG", "ID"}}) {
        QVERIFY2(ini.contains(QString::fromLatin1(section), QString::fromLatin1(key)), key);
    }
    QCOMPARE(ini.readString(QStringLiteral("ETH"), QStringLiteral("IP")), QStringLiteral("0.0.0.0"));

    // A working directory that does not exist is not created, nor its
    // parents, and the start-up ends with a message naming the catalogue.
    StartupEnvironment missing = environment(QStringLiteral("missing"));
    const QString gone = m_sandbox.filePath(QStringLiteral("missing/not/here"));
    // WORK is written without native separators and points two levels below a folder that exists;
    // start-up must create neither level.
    writeFile(missing.iniPath, "[PATH]\nWORK=" + gone.toUtf8() + "\n");
    THaupt w(missing);
    QString error;
    QVERIFY(!w.initialise(&error));
    QVERIFY2(error.contains(QStringLiteral("Logs.cds")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(gone));
    // Set before w is destroyed at the end of the test, so this failed window is not closed with a
    // save.
    w.closeWithoutSave = true;
}

void TestTHaupt::lostCatalogueEndsStartUp()
{
    StartupEnvironment e = environment(QStringLiteral("lost"));
    // Only the catalogue file is removed; initialise() must name it in its error and must not
    // create it again.
    QVERIFY(QFile::remove(m_sandbox.filePath(QStringLiteral("lost/work/Logs.cds"))));
    THaupt w(e);
    QString error;
    QVERIFY(!w.initialise(&error));
    QVERIFY2(error.contains(QStringLiteral("Logs.cds")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(m_sandbox.filePath(QStringLiteral("lost/work/Logs.cds"))));
    w.closeWithoutSave = true;
}

void TestTHaupt::firstStartCreatesDefaultWorkDir()
{
    // The user's folders of the test mode, not the real ones.
    QStandardPaths::setTestModeEnabled(true);
    // Called after test mode is switched on, so the path lies among the test-mode locations; it is
    // deleted first so that start-up has to create it.
    const QString work = SettingsStore::defaultWorkDir();
    QDir(work).removeRecursively();
    StartupEnvironment e = environment(QStringLiteral("fresh"));
    // With no ini, start-up falls back to defaultWorkDir() instead of the work folder that
    // environment() wrote into the ini.
    QFile::remove(e.iniPath);
    {
        THaupt w(e);
        QString error;
        QVERIFY2(w.initialise(&error), qPrintable(error));
        QCOMPARE(w.settings.workDir, work);
        QVERIFY(QFileInfo(work + QStringLiteral("/Logs")).isDir());
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/Logs.cds")));
        w.closeWithoutSave = true;
    }
    QDir(work).removeRecursively();
    // Test mode is process-wide, so it is switched off again before later tests run.
    QStandardPaths::setTestModeEnabled(false);
}

void TestTHaupt::keysTheProgramDoesNotKnowSurvive()
{
    StartupEnvironment e = environment(QStringLiteral("keep"));
    const QByteArray work = QDir::toNativeSeparators(m_sandbox.filePath(QStringLiteral("keep/work"))).toUtf8();
    // Lower-case sections and keys, CRLF line ends, a comment, and the unknown keys FUTURE and
    // [EXTRA]: after the save, these lines must come back byte for byte, and the changed port is
    // added as PORT=8002 with a CRLF ending.
    const QByteArray before = "; written by an older version\r\n[eth]\r\nip=127.0.0.2\r\nFUTURE=yes\r\n[path]\r\nwork=" +
                              work + "\r\n[EXTRA]\r\nA=1\r\n";
    const QByteArray iniBefore = before;
    writeFile(e.iniPath, iniBefore);
    {
        THaupt w(e);
        QString error;
        QVERIFY(w.initialise(&error));
        QCOMPARE(w.settings.deviceIp, QStringLiteral("127.0.0.2"));
        // Changing the port gives close() something to save, which shows that a save rewrites the
        // ini without losing unknown lines.
        w.settings.devicePort = 8002;
        w.close();
    }
    QFile f(e.iniPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    QVERIFY(after.startsWith("; written by an older version\r\n[eth]\r\nip=127.0.0.2\r\nFUTURE=yes\r\n"));
    QVERIFY(after.contains("[EXTRA]\r\nA=1\r\n"));
    QVERIFY(after.contains("PORT=8002\r\n"));
}

void TestTHaupt::closeWithoutSaveLeavesFilesAlone()
{
    StartupEnvironment e = environment(QStringLiteral("nosave"));
    const QString catalogue = m_sandbox.filePath(QStringLiteral("nosave/work/Logs.cds"));
    // The time is read before any window exists; if it is unchanged after close(), Logs.cds was
    // not rewritten.
    const QDateTime catalogueTime = QFileInfo(catalogue).lastModified();
    QFile before(e.iniPath);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray iniBefore = before.readAll();
    before.close();
    THaupt w(e);
    QString error;
    QVERIFY(w.initialise(&error));
    w.closeWithoutSave = true;
    w.close();
    QFile after(e.iniPath);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), iniBefore);
    QCOMPARE(QFileInfo(catalogue).lastModified(), catalogueTime);
}

void TestTHaupt::administratorKey()
{
    // Without the key the delete button is hidden; the month picker sits
    // right of the Filter button either way, one button further on with the key.
    int operatorPicker = 0;
    int adminPicker = 0;
    for (const bool withKey : {false, true}) {
        StartupEnvironment e = environment(withKey ? QStringLiteral("admin") : QStringLiteral("operator"));
        if (withKey)
            writeFile(QDir(e.currentDir).filePath(QStringLiteral("KEY")), QByteArray(AdminKey::Code) + "\n");
        THaupt w(e);
        QString error;
        QVERIFY(w.initialise(&error));
        w.show();
        // The window must be exposed before its toolbar geometry is final enough to compare
        // positions.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.isAdmin, withKey ? 1 : 0);
        QCOMPARE(WindowParts::button(w, "tbDelete")->isVisible(), withKey);
        // Right of the Filter button, over no other button.
        QToolBar *toolBar = WindowParts::toolBar(w);
        QDateEdit *picker = WindowParts::monthPicker(w);
        const QWidget *filterButton = WindowParts::button(w, "tbFilter");
        // The picker starts one pixel past the Filter button's right edge, measured in window
        // coordinates: a button at x 300 that is 40 wide maps to 340, so the picker must be at
        // 341.
        QCOMPARE(picker->x(), filterButton->mapTo(&w, QPoint(filterButton->width(), 0)).x() + 1);
        // No visible toolbar button may overlap the picker's rectangle.
        for (QAction *action : toolBar->actions()) {
            const QWidget *button = toolBar->widgetForAction(action);
            if (button && button->isVisible())
                QVERIFY(!QRect(button->mapTo(&w, QPoint()), button->size()).intersects(picker->geometry()));
        }
        (withKey ? adminPicker : operatorPicker) = picker->x();
        // The picker stays hidden until the first Filter click, and then shows its preset month.
        QVERIFY(picker->isHidden());
        WindowParts::button(w, "tbFilter")->click();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->date(), QDate(2018, 6, 1));
        w.closeWithoutSave = true;
    }
    // With the key, the visible delete button moves the picker one button further to the right.
    QVERIFY(adminPicker > operatorPicker);
}

void TestTHaupt::printerSeam()
{
    StartupEnvironment e = environment(QStringLiteral("printer"));
    QFile ini(e.iniPath);
    QVERIFY(ini.open(QIODevice::Append));
    // The stored printer Gone is not among printers.existing, so every start asks for setup, and
    // announced goes up by one each time.
    ini.write("[PRINTER]\nDEVICE=Gone\n");
    ini.close();
    FakePrinters printers;
    printers.existing = {QStringLiteral("Office")};
    printers.setupAnswer = QStringLiteral("Office");
    // The window keeps a pointer to printers, which outlives both windows because it is declared
    // before them.
    e.printerSelection = &printers;
    {
        THaupt w(e);
        QString error;
        QVERIFY(w.initialise(&error));
        QCOMPARE(printers.announced, 1);
        QCOMPARE(w.settings.printerName, QStringLiteral("Office"));
        // Not written before the next save.
        IniFile ini(e.iniPath);
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("PRINTER"), QStringLiteral("DEVICE")), QStringLiteral("Gone"));
        w.closeWithoutSave = true;
    }
    // A cancelled setup keeps the stored name.
    printers.setupAnswer.reset();
    THaupt w(e);
    QString error;
    QVERIFY(w.initialise(&error));
    QCOMPARE(printers.announced, 2);
    QCOMPARE(w.settings.printerName, QStringLiteral("Gone"));
    w.closeWithoutSave = true;
}

QTEST_MAIN(TestTHaupt)
#include "tst_thaupt.moc"
