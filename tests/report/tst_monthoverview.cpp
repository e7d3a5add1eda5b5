/*
 * Tests the month overview. Each test writes generated logs into its own numbered subdirectory of
 * one temporary directory and opens a Catalogue on it. It then collects the overview for a month
 * and checks the rows, release states, counts per result and, when laid out as a document, the
 * pages. initTestCase sets formats process-wide and fills the text cache once, before any test
 * runs. When a certain environment variable is set, the directory is kept and the laid-out pages
 * are also written as PDF files.
 */
#include "monthoverview.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "textcache.h"
#include "workdirfixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace WorkDirFixture;

Q_DECLARE_METATYPE(BatchRelease)

// The month overview: every entry of one month and no other, its release
// read from its log, counts per result, and pages whose columns stay in line.
class TestMonthOverview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers the work directories, so each call to workDir gets a new directory and logs from
    // different tests never mix.
    int m_workDirs = 0;

    static QDateTime at(int month, int day, int hour, int minute)
    {
        // Every timestamp falls in the same fixed year, so a test only picks the month, day, hour
        // and minute.
        return QDateTime(QDate(2026, month, day), QTime(hour, minute));
    }
    QString workDir(const std::vector<LogGen::LogFile> &logs)
    {
        return make(m_dir.path(), QStringLiteral("work%1").arg(++m_workDirs), logs);
    }
    static QString projectFile()
    {
        // The report project is looked up next to the test executable, not in the temporary
        // directory.
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // For a look at the pages.
        if (qEnvironmentVariableIsSet("CORVANTA_KEEP_TEST_FILES")) {
            m_dir.setAutoRemove(false);
            qInfo("files kept in %s", qPrintable(m_dir.path()));
        }
        Formats::setProcessWide();
        TextCache::instance().fill();
    }
    void listsOnlyThatMonth();
    void changedLogIsNotRead();
    void pagesKeepTheirRowsInLine_data();
    void pagesKeepTheirRowsInLine();
};

void TestMonthOverview::listsOnlyThatMonth()
{
    const std::uint8_t dryingOnly = 0x01; // neither released nor refused yet
    // Two logs lie just outside the month, one minute before it starts and at the first minute
    // after it ends, so only the five in between may be listed.
    const QString work = workDir({
        processLog(at(2, 28, 23, 59), 1),
        processLog(at(3, 1, 0, 0), 2),
        processLog(at(3, 10, 9, 30), 3, 222, 0, dryingOnly),
        processLog(at(3, 15, 12, 0), 4, 222, LogGen::ErrorBitAbortedByHand),
        filterLog(at(3, 20, 7, 0), 5),
        processLog(at(3, 31, 23, 59), 6, 221),
        processLog(at(4, 1, 0, 0), 7),
    });
    QVERIFY(!work.isEmpty());
    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    const CatalogueEntry printed = *catalogue.entryForFile(processLog(at(3, 1, 0, 0), 2).name);
    // Stamping one entry as printed should give exactly one row a print date.
    QVERIFY(catalogue.stampPrinted(printed.id, QDate(2026, 4, 2)));

    // Any day of the month selects the whole month, and the overview keeps the first of the month.
    const MonthOverview overview = collectMonthOverview(catalogue, QDate(2026, 3, 17));
    QCOMPARE(overview.month, QDate(2026, 3, 1));
    QStringList starts, releases, printDates, fingerprints;
    for (const OverviewRow &row : overview.rows) {
        const QStringList cells = overviewCells(row);
        QCOMPARE(cells.size(), 7);
        starts << cells[0];
        releases << cells[4];
        printDates << cells[5];
        fingerprints << cells[6];
        QCOMPARE(cells[1], QStringLiteral("21.00.R8"));
        // Each row's fingerprint is the one the catalogue holds for that file.
        QCOMPARE(row.sha256, catalogue.entryForFile(row.fileName)->sha256);
    }
    // Oldest first, from the first minute of the month to its last.
    QCOMPARE(starts, QStringList({QStringLiteral("01.03.2026 00:00"), QStringLiteral("10.03.2026 09:30"),
                                  QStringLiteral("15.03.2026 12:00"), QStringLiteral("20.03.2026 07:00"),
                                  QStringLiteral("31.03.2026 23:59")}));
    QCOMPARE(releases, QStringList({QStringLiteral("freigegeben"), QStringLiteral("offen"),
                                    QStringLiteral("nicht freigegeben"), QStringLiteral("--"),
                                    QStringLiteral("freigegeben")}));
    QCOMPARE(printDates, QStringList({QStringLiteral("02.04.2026"), QStringLiteral("--"),
                                      QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")}));
    // The last column shows the first eight characters of the row's hash.
    for (int i = 0; i < fingerprints.size(); ++i)
        QCOMPARE(fingerprints[i], QString::fromLatin1(overview.rows[size_t(i)].sha256.left(8)));

    // Counted per result. Entries 2, 3 and 6 make OK 3; entry 3 counts as OK although its release
    // is still open. The aborted run is the one error, and the filter log the one filter change.
    const std::vector<std::pair<QString, int>> counts{
        {QStringLiteral("OK"), 3}, {QStringLiteral("FEHLER"), 1}, {QStringLiteral("FILTERWECHSEL"), 1}};
    QCOMPARE(overview.counts, counts);
    QCOMPARE(overviewCounts(overview),
             QStringLiteral("OK 3 · FEHLER 1 · FILTERWECHSEL 1 — Einträge gesamt: 5"));
}

void TestMonthOverview::changedLogIsNotRead()
{
    const LogGen::LogFile refused = processLog(at(5, 3, 8, 0), 21, 222, LogGen::ErrorBitAbortedByHand);
    const QString work = workDir({refused, processLog(at(5, 4, 8, 0), 22)});
    QVERIFY(!work.isEmpty());
    // A released run under the refused one's name: its release must not show.
    LogGen::LogFile forged = processLog(at(5, 3, 8, 0), 21);
    // Puts a released run's bytes under the refused log's name, so the file's content no longer
    // matches what the catalogue recorded.
    QVERIFY(LogGen::writeLog(work + QStringLiteral("/Logs"), refused.name, forged.bytes));
    QVERIFY(QFile::remove(work + QStringLiteral("/Logs/") + processLog(at(5, 4, 8, 0), 22).name));

    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    const MonthOverview overview = collectMonthOverview(catalogue, QDate(2026, 5, 1));
    QCOMPARE(overview.rows.size(), size_t(2));
    // The changed log is flagged as changed instead of showing the forged release, and the deleted
    // log is flagged as missing.
    QCOMPARE(overview.rows[0].release, BatchRelease::LogChanged);
    QCOMPARE(overview.rows[1].release, BatchRelease::LogMissing);
    // The fingerprint listed is the one taken in.
    QCOMPARE(overview.rows[0].sha256, sha256Hex(refused.bytes));
}

void TestMonthOverview::pagesKeepTheirRowsInLine_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty month") << 0 << 1;
    // An empty month still gives one page; exactly one page of rows fits on one page; two full
    // pages plus one row need three.
    QTest::newRow("one full page") << OverviewRowsPerPage << 1;
    QTest::newRow("two and one row") << 2 * OverviewRowsPerPage + 1 << 3;
}

void TestMonthOverview::pagesKeepTheirRowsInLine()
{
    QFETCH(int, entries);
    QFETCH(int, pages);
    std::vector<LogGen::LogFile> logs;
    for (int i = 0; i < entries; ++i)
        logs.push_back(processLog(at(6, 1 + i / 8, i % 8 * 3, 0), std::uint32_t(100 + i)));
    const QString work = workDir(logs);
    QVERIFY(!work.isEmpty());
    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    const MonthOverview overview = collectMonthOverview(catalogue, QDate(2026, 6, 1));
    QCOMPARE(int(overview.rows.size()), entries);

    ReportEngine::Document document;
    QString error;
    QVERIFY2(buildOverviewDocument(overview, projectFile(), &document, &error), qPrintable(error));
    QCOMPARE(document.pageCount(), pages);
    // A PDF is written only when the directory is kept.
    if (!m_dir.autoRemove())
        ReportEngine::writePdf(document, m_dir.filePath(QStringLiteral("overview-%1.pdf").arg(entries)));
    QCOMPARE(document.title(), QStringLiteral("Monatsübersicht 06.2026"));
    for (int p = 0; p < pages; ++p) {
        // Every page is A4, 210 by 297 mm.
        QCOMPARE(document.pageSizeMm(p).toSize(), QSize(210, 297));
        const QStringList texts = document.pageTexts(p);
        QVERIFY(texts.contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages)));
        QVERIFY(texts.contains(overviewCounts(overview)));

        // Each column prints every row of its page, on the same baselines as the others.
        const int first = p * OverviewRowsPerPage;
        // For 2 * OverviewRowsPerPage + 1 entries, page 3 starts at row 2 * OverviewRowsPerPage
        // and holds one row; an empty month holds none and skips the column checks.
        const int rows = qMin(entries - first, OverviewRowsPerPage);
        if (rows == 0)
            continue;
        // The seven columns are drawn one after the other, the start first.
        const QVector<ReportEngine::DocumentItem> &items = document.page(p).items;
        const QString firstStart = overviewCells(overview.rows[size_t(first)])[0];
        // The start column is the first item with exactly as many lines as the page has rows and
        // with this page's first start text on its first line. The six items after it are taken as
        // the other columns.
        const auto start =
            std::find_if(items.begin(), items.end(), [&](const ReportEngine::DocumentItem &item) {
                return item.lines.size() == rows && item.lines[0].text == firstStart;
            });
        QVERIFY(items.end() - start >= 7);
        std::vector<const ReportEngine::DocumentItem *> columns;
        for (auto it = start; it != start + 7; ++it)
            columns.push_back(&*it);
        QCOMPARE(columns.size(), size_t(7));
        for (int r = 0; r < rows; ++r) {
            const QStringList cells = overviewCells(overview.rows[size_t(first + r)]);
            for (size_t c = 0; c < columns.size(); ++c) {
                QCOMPARE(columns[c]->lines[r].text, cells[qsizetype(c)]);
                // Every column's line r must sit on the same baseline as the start column's, so
                // the rows line up across the page.
                QCOMPARE(columns[c]->lines[r].baseline, columns[0]->lines[r].baseline);
            }
        }
    }
}

QTEST_MAIN(TestMonthOverview)
#include "tst_monthoverview.moc"
