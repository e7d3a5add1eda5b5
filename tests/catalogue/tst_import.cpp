/*
 * Tests log import from drives and folders into a Catalogue. init gives each test a fresh
 * temporary directory, work directory and open catalogue, and cleanup closes the catalogue before
 * deleting the directory. A TImport watcher reads its volumes through a callback returning
 * m_volumes, and each tmrImportTimer call rescans them into foundList and signals
 * importEnabledChanged. importFromDrives and importFromFolder then copy into the catalogue's log
 * folder and report an ImportOutcome. Platform::copyFileNoReplace is also tested directly,
 * including concurrent copies to one target.
 */
#include "catalogue.h"
#include "import.h"
#include "logfile.h"
#include "loggen.h"
#include "platform.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace LogGen;

class TestImport : public QObject
{
    Q_OBJECT

private:
    // Holds both the volume folders and the work directory and is recreated for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Catalogue> m_catalogue;
    // Returned by the watcher's callback on each tick, so a test can change it between ticks to
    // simulate a medium being removed.
    QList<Platform::Volume> m_volumes;

    QString work() const { return m_dir->filePath(QStringLiteral("work")); }
    QString volume(const QString &name) const { return m_dir->filePath(name); }
    // Each cycle number gives different file contents. sameNameInTwoSubfolders relies on this to
    // tell which copy was kept.
    static QByteArray log(std::uint32_t cycle)
    {
        ProcessPlan s;
        s.cycleNumber = cycle;
        s.cleaningMinutes = 1;
        s.disinfectionMinutes = 1;
        return makeProcessLog(s);
    }
    // Writes the log with the checksum for its file name. A failing QVERIFY here only returns from
    // this helper.
    void put(const QString &folder, const QString &name, std::uint32_t cycle)
    {
        QVERIFY(writeLog(folder, name, withChecksum(log(cycle), name)));
    }
    // The result of open is not checked, so a file that cannot be opened reads as empty.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void init();
    void cleanup();
    void watcherFindsLogsOnReadyVolumes();
    void driveImportCopiesOnceAndRefreshes();
    void sameNameInTwoSubfolders();
    void folderImportAddsToFoundLogs();
    void copiesNeverOverwrite();
};

void TestImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The work directory is initialised before the Catalogue exists, and setWorkDir comes before
    // OpenCatalogue.
    QVERIFY(Catalogue::initialiseWorkDir(work()));
    m_catalogue = std::make_unique<Catalogue>();
    m_catalogue->setWorkDir(work());
    QVERIFY(m_catalogue->OpenCatalogue());
    m_volumes.clear();
}

void TestImport::cleanup()
{
    // The catalogue goes first so it is closed before its files are deleted.
    m_catalogue.reset();
    m_dir.reset();
}

// Only a.blg and b.blg are expected. c.BLG is skipped because of its upper-case extension,
// root.blg lies outside LOG, d.blg is on a volume whose flag is false, and "nothing" has no
// folder. driveList still lists all three volumes.
void TestImport::watcherFindsLogsOnReadyVolumes()
{
    put(volume(QStringLiteral("usb/LOG")), QStringLiteral("a.blg"), 1);
    put(volume(QStringLiteral("usb/LOG/deeper")), QStringLiteral("b.blg"), 2);
    put(volume(QStringLiteral("usb/LOG")), QStringLiteral("c.BLG"), 3);
    put(volume(QStringLiteral("usb")), QStringLiteral("root.blg"), 4); // not in "LOG"
    put(volume(QStringLiteral("empty-drive/LOG")), QStringLiteral("d.blg"), 5);
    m_volumes = {{volume(QStringLiteral("usb")), true}, {volume(QStringLiteral("empty-drive")), false},
                 {volume(QStringLiteral("nothing")), true}};
    TImport watcher(*m_catalogue, [this] { return m_volumes; });
    QSignalSpy enabled(&watcher, &TImport::importEnabledChanged);
    watcher.tmrImportTimer();
    QStringList names;
    for (const QString &p : watcher.foundList())
        names << QFileInfo(p).fileName();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("a.blg"), QStringLiteral("b.blg")}));
    QCOMPARE(watcher.driveList().size(), 3);
    // The enabled signal fires once, carrying true.
    QCOMPARE(enabled.size(), 1);
    QCOMPARE(enabled.first().at(0).toBool(), true);

    // The medium is removed: the next tick finds nothing and disables the import.
    m_volumes.clear();
    watcher.tmrImportTimer();
    QVERIFY(watcher.foundList().isEmpty());
    QCOMPARE(enabled.last().at(0).toBool(), false);
}

// The first import copies both logs. After a rescan the import is still enabled because the files
// are still on the medium, but nothing is copied since both are already in the log folder.
void TestImport::driveImportCopiesOnceAndRefreshes()
{
    put(volume(QStringLiteral("usb/LOG")), QStringLiteral("a.blg"), 1);
    put(volume(QStringLiteral("usb/LOG")), QStringLiteral("b.blg"), 2);
    m_volumes = {{volume(QStringLiteral("usb")), true}};
    TImport watcher(*m_catalogue, [this] { return m_volumes; });
    watcher.tmrImportTimer();
    ImportOutcome first = importFromDrives(watcher, *m_catalogue);
    QCOMPARE(first.copied, 2);
    QCOMPARE(first.message, QStringLiteral("Die Logdateien wurden importiert."));
    QCOMPARE(first.title, QStringLiteral("Information"));
    QCOMPARE(m_catalogue->entryCount(), 2);
    // Still found on the medium, but nothing new to copy.
    watcher.tmrImportTimer();
    QVERIFY(watcher.importEnabled());
    ImportOutcome second = importFromDrives(watcher, *m_catalogue);
    QCOMPARE(second.copied, 0);
    QCOMPARE(second.message, QStringLiteral("Es wurden keine Logdateien importiert."));
}

// Both files are found, but only one is copied because the second would overwrite the first. Their
// cycle numbers differ, so the contents show which one was kept.
void TestImport::sameNameInTwoSubfolders()
{
    put(volume(QStringLiteral("usb/LOG/one")), QStringLiteral("same.blg"), 1);
    put(volume(QStringLiteral("usb/LOG/two")), QStringLiteral("same.blg"), 2);
    m_volumes = {{volume(QStringLiteral("usb")), true}};
    TImport watcher(*m_catalogue, [this] { return m_volumes; });
    watcher.tmrImportTimer();
    QCOMPARE(watcher.foundList().size(), 2);
    QCOMPARE(watcher.CopyFoundLogs(), 1);
    // The first in the found order is the one copied.
    QCOMPARE(contents(QDir(m_catalogue->logFolder()).filePath(QStringLiteral("same.blg"))),
             contents(watcher.foundList().first()));
}

// The chosen folder is searched with its subfolders and needs no LOG folder. copied counts three:
// the one found on the drive plus the two from the folder.
void TestImport::folderImportAddsToFoundLogs()
{
    put(volume(QStringLiteral("usb/LOG")), QStringLiteral("from-drive.blg"), 1);
    put(volume(QStringLiteral("chosen")), QStringLiteral("from-folder.blg"), 2);
    put(volume(QStringLiteral("chosen/sub")), QStringLiteral("nested.blg"), 3);
    m_volumes = {{volume(QStringLiteral("usb")), true}};
    TImport watcher(*m_catalogue, [this] { return m_volumes; });
    watcher.tmrImportTimer();
    const ImportOutcome outcome = importFromFolder(watcher, *m_catalogue, volume(QStringLiteral("chosen")));
    QCOMPARE(outcome.copied, 3);
    QCOMPARE(m_catalogue->entryCount(), 3);
    // The import timer is running again after the folder import.
    QVERIFY(watcher.tmrImport.isActive());
}

// The first copy succeeds. A second copy to the same target fails and leaves the contents
// unchanged. A missing source fails and creates no target.
void TestImport::copiesNeverOverwrite()
{
    const QString source = volume(QStringLiteral("src"));
    put(source, QStringLiteral("x.blg"), 1);
    put(source + QStringLiteral("/other"), QStringLiteral("x.blg"), 2);
    const QString target = QDir(m_catalogue->logFolder()).filePath(QStringLiteral("x.blg"));
    QVERIFY(Platform::copyFileNoReplace(source + QStringLiteral("/x.blg"), target));
    const QByteArray first = contents(target);
    QVERIFY(!Platform::copyFileNoReplace(source + QStringLiteral("/other/x.blg"), target));
    QCOMPARE(contents(target), first);
    QVERIFY(!Platform::copyFileNoReplace(source + QStringLiteral("/missing.blg"),
                                         QDir(m_catalogue->logFolder()).filePath(QStringLiteral("y.blg"))));
    QVERIFY(!QFileInfo::exists(QDir(m_catalogue->logFolder()).filePath(QStringLiteral("y.blg"))));

    // Racing copies to one target: exactly one wins and the file is whole.
    for (int round = 0; round < 20; ++round) {
        const QString raced = QDir(m_catalogue->logFolder()).filePath(QStringLiteral("race%1.blg").arg(round));
        std::atomic<int> wins{0};
        std::atomic<bool> go{false};
        QList<QThread *> threads;
        for (int k = 0; k < 4; ++k) {
            const QString from = k % 2 ? source + QStringLiteral("/x.blg") : source + QStringLiteral("/other/x.blg");
            // Captures wins, go and raced by reference and from by value, since from is local to
            // the inner loop.
            threads << QThread::create([&, from] {
                // Each thread spins until go is set after all four have started, so the copies
                // overlap.
                while (!go)
                    QThread::yieldCurrentThread();
                if (Platform::copyFileNoReplace(from, raced))
                    ++wins;
            });
            threads.last()->start();
        }
        go = true;
        for (QThread *t : threads) {
            t->wait();
            delete t;
        }
        QCOMPARE(wins.load(), 1);
        const QByteArray got = contents(raced);
        QVERIFY(got == contents(source + QStringLiteral("/x.blg")) ||
                got == contents(source + QStringLiteral("/other/x.blg")));
    }
    // No temporary files are left in the log folder.
    QStringList hidden = QDir(m_catalogue->logFolder()).entryList(QDir::Files | QDir::Hidden);
    hidden = hidden.filter(QStringLiteral(".copy-"));
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char(','))));
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
