// Prints a batch record through the main window onto a real print queue.
// cupsprint.sh starts a print server of its own with a PDF queue, runs this
// program against it and then checks the PDF that the queue wrote; on its own
// (without CORVANTA_TEST_PRINTER) the program skips.
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "reportfill.h"
#include "textcache.h"
#include "texts.h"
#include "thaupt.h"
#include "windowparts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

class TestCupsPrint : public QObject
{
    Q_OBJECT

private slots:
    void printsBatchRecordAndStampsIt();
};

void TestCupsPrint::printsBatchRecordAndStampsIt()
{
    const QString printer = qEnvironmentVariable("CORVANTA_TEST_PRINTER");
    const QString expectFile = qEnvironmentVariable("CORVANTA_PRINT_EXPECT");
    if (printer.isEmpty() || expectFile.isEmpty())
        QSKIP("needs a print queue: run through cupsprint.sh");

    // The queue must be visible the way the program looks for printers.
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(printer),
             qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));

    TextCache::instance().fill();
    QTemporaryDir sandbox;
    QVERIFY(sandbox.isValid());
    const QString work = sandbox.filePath(QStringLiteral("work"));
    QVERIFY(Catalogue::initialiseWorkDir(work));
    ProcessPlan plan;
    plan.deviceNumber = 214365;
    plan.cycleNumber = 4711;
    plan.machineType = 2;
    plan.firmware = 222;
    const LogFile file = makeLogFile(0, makeProcessLog(plan));
    QVERIFY(writeLog(work + QStringLiteral("/Logs"), file.name, file.bytes));
    {
        Catalogue c;
        c.setWorkDir(work);
        QVERIFY(c.OpenCatalogue());
        QVERIFY(CatalogueRefresh(c).RefreshCatalogue());
        QVERIFY(c.SaveCatalogue());
    }

    StartupEnvironment e;
    e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
    e.currentDir = sandbox.path();
    e.iniPath = sandbox.filePath(QStringLiteral("print.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    {
        QFile ini(e.iniPath);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n[PRINTER]\nDEVICE=" + printer.toUtf8() + "\n");
    }
    THaupt window(e);
    QString error;
    QVERIFY2(window.initialise(&error), qPrintable(error));
    window.closeWithoutSave = true;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *grid = WindowParts::grid(window);
    QCOMPARE(grid->model()->rowCount(), 1);

    // Click the entry: its report appears in the preview and can be printed.
    WindowParts::clickRow(grid, 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.shownEntry() != NoBookmark, 10000);
    const EntryId shown = window.shownEntry();
    QCOMPARE(window.currentEntry(), shown);
    QAction *print = WindowParts::action(window, "tbPrint");
    QVERIFY(print->isEnabled());
    const std::optional<CatalogueEntry> before = window.catalogue().entry(shown);
    QVERIFY(before);
    QVERIFY(!before->printed());

    print->trigger();

    const std::optional<CatalogueEntry> after = window.catalogue().entry(shown);
    QVERIFY(after);
    QCOMPARE(after->printDate, QDate::currentDate());

    // What the printed page must say, for the script to find in the PDF.
    QFile expect(expectFile);
    QVERIFY(expect.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QStringList lines = {tx(TextId::SProtokoll), deviceNumberText(plan.deviceNumber, plan.machineType),
                               QString::number(plan.cycleNumber)};
    expect.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
