// The window under use while a large refresh runs: clicks, the month filter,
// Löschen and Drucken meanwhile act only on the entry the user sees, and the
// catalogue afterwards matches the log folder.
#include "adminkey.h"
#include "catalogue.h"
#include "cataloguemodel.h"
#include "dialogs.h"
#include "fakeprinters.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "textcache.h"
#include "thaupt.h"
#include "windowparts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace WindowParts;

class TestTHauptStress : public QObject
{
    Q_OBJECT

private slots:
    void useWhileRefreshing();
};

void TestTHauptStress::useWhileRefreshing()
{
    TextCache::instance().fill();
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString logs = work + QStringLiteral("/Logs");
    QVERIFY(Catalogue::initialiseWorkDir(work));
    // A catalogue of 300 entries to click on, then 20,000 logs that arrive.
    const QString incoming = dir.filePath(QStringLiteral("incoming"));
    for (int i = 0; i < 20300; ++i) {
        LogGen::ProcessPlan p;
        p.seed = std::uint32_t(i);
        p.samplesPerMinute = 12;
        p.cleaningMinutes = 2;
        p.disinfectionMinutes = 1;
        p.deviceNumber = 100000 + std::uint32_t(i % 7);
        p.cycleNumber = std::uint32_t(i);
        p.start = p.start.addSecs(qint64(i) * 3600);
        const LogGen::LogFile file = LogGen::makeLogFile(i, LogGen::makeProcessLog(p));
        QVERIFY(LogGen::writeLog(incoming, file.name, file.bytes));
    }
    const QStringList all = QDir(incoming).entryList(QDir::Files);
    const auto move = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            QVERIFY(QFile::rename(QDir(incoming).filePath(all[i]), QDir(logs).filePath(all[i])));
    };
    move(0, 300);
    {
        Catalogue c;
        c.setWorkDir(work);
        QVERIFY(c.OpenCatalogue());
        QVERIFY(CatalogueRefresh(c).RefreshCatalogue());
        QVERIFY(c.SaveCatalogue());
    }
    move(300, all.size());

    FakePrinters printers;
    printers.existing = {QStringLiteral("Recorder")};
    StartupEnvironment e;
    e.printerSelection = &printers;
    e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
    e.currentDir = dir.path();
    e.iniPath = dir.filePath(QStringLiteral("test.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    {
        QFile ini(e.iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n[PRINTER]\nDEVICE=Recorder\n");
        QFile key(QDir(e.currentDir).filePath(QStringLiteral("KEY")));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(AdminKey::Code) + "\n");
    }
    THaupt w(e);
    QString error;
    QVERIFY2(w.initialise(&error), qPrintable(error));
    w.closeWithoutSave = true;
    w.resize(1180, 760);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.tmrCreateReport.setInterval(5);
    QTableView *g = grid(w);
    QAction *print = action(w, "mnuPrint");
    QAction *remove = action(w, "tbDelete");

    QSet<EntryId> printedIds; // what the preview showed when Drucken was pressed
    QSet<EntryId> deletedIds;
    QSet<QString> deletedFiles;
    int deletions = 0;
    int prints = 0;
    // Every box is answered with OK, whatever it asks (a generated log may
    // read as damaged: the program says so and goes on).
    const QList<QMessageBox::StandardButton> yes(64, QMessageBox::Ok);
    const auto act = [&](int step) {
        Dialogs::answerNext(yes);
        const int rows = g->model()->rowCount();
        if (rows > 0) {
            clickRow(g, int(QRandomGenerator::global()->bounded(std::min(rows, 30))));
            QTest::qWait(8);
        }
        if (step % 7 == 3)
            button(w, "tbFilter")->click();
        if (step % 4 == 1 && print->isEnabled()) {
            // Printing the marked (clicked) row builds and prints it; the
            // stamp must land on that very entry.
            const QList<EntryId> marked = [&] {
                QList<EntryId> ids;
                for (const QModelIndex &i : g->selectionModel()->selectedRows())
                    ids << w.catalogueModel().idAt(i.row());
                return ids;
            }();
            print->trigger();
            printedIds.unite(QSet<EntryId>(marked.begin(), marked.end()));
            if (marked.isEmpty() && w.shownEntry() != NoBookmark)
                printedIds.insert(w.shownEntry());
            if (w.shownEntry() != NoBookmark)
                printedIds.insert(w.shownEntry());
            ++prints;
        }
        if (step % 5 == 2 && remove->isEnabled()) {
            const EntryId shown = w.shownEntry();
            QCOMPARE(w.currentEntry(), shown);
            deletedFiles.insert(w.catalogue().entry(shown)->fileName);
            remove->trigger();
            QVERIFY(!w.catalogue().entry(shown));
            deletedIds.insert(shown);
            ++deletions;
        }
    };

    w.refreshCatalogue();
    QVERIFY(w.isBusy());
    int step = 0;
    QElapsedTimer clock;
    clock.start();
    while (w.isBusy() && step < 20000) {
        act(step++);
    }
    // Some more after the refresh, when Löschen is allowed again (until one
    // deletion at least: a random click may land where the filter shows nothing).
    for (int i = 0; i < 40 || (deletions == 0 && i < 400); ++i)
        act(step++);
    QVERIFY(!w.isBusy());
    QVERIFY(prints > 0);
    QVERIFY(deletions > 0);

    // Nothing stamped that was not printed as the shown or a marked entry.
    const QDate today = QDate::currentDate();
    for (const CatalogueEntry &entry : w.catalogue().entries({})) {
        if (entry.printDate == today)
            QVERIFY2(printedIds.contains(entry.id), qPrintable(entry.fileName));
    }
    // The catalogue matches the log folder: every log not deleted is listed,
    // and a refresh in place finds nothing to add.
    const QStringList files = QDir(logs).entryList({QStringLiteral("*.blg")}, QDir::Files);
    QCOMPARE(files.size(), 20300 - deletions);
    for (const QString &gone : std::as_const(deletedFiles))
        QVERIFY(!files.contains(gone));
    if (w.catalogue().view().month.isValid())
        button(w, "tbFilter")->click();
    QCOMPARE(w.catalogue().entryCount(), files.size());
    QVERIFY(CatalogueRefresh(w.catalogue()).RefreshCatalogue());
    QCOMPARE(w.catalogue().entryCount(), files.size());
}

QTEST_MAIN(TestTHauptStress)
#include "tst_thauptstress.moc"
