/*
 * Checks corvanta-cli overview, which reports one month of a working directory's entries, either
 * as text lines ending in a tally or as a PDF. initTestCase builds the working directory once
 * through WorkDirFixture::make. It holds three March 2026 logs and two just outside the month, on
 * 28 February 23:59 and 1 April 00:00, so both month edges are tested from both sides. The PDF
 * test reads the file back with the external pdftotext and pdfinfo tools, and it skips when
 * pdftotext yields no text.
 */
#include "clirun.h"
#include "workdirfixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace WorkDirFixture;

// corvanta-cli overview: a month's entries as lines or as a PDF, no other month's.
class TestCliOverview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_work;
    std::vector<LogGen::LogFile> m_march;
    std::vector<LogGen::LogFile> m_others;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Setting CORVANTA_KEEP_TEST_FILES keeps the temporary directory and logs its path for
        // inspection.
        if (qEnvironmentVariableIsSet("CORVANTA_KEEP_TEST_FILES")) {
            m_dir.setAutoRemove(false);
            qInfo("files kept in %s", qPrintable(m_dir.path()));
        }
        // The March logs sit at the month's first minute, mid-month and its last minute. The
        // second is marked aborted by hand, and the third is a filter log.
        m_march = {
            processLog(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 41),
            processLog(QDateTime(QDate(2026, 3, 12), QTime(14, 5)), 42, 222, LogGen::ErrorBitAbortedByHand),
            filterLog(QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 43)};
        m_others = {processLog(QDateTime(QDate(2026, 2, 28), QTime(23, 59)), 40),
                    processLog(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 44)};
        std::vector<LogGen::LogFile> all = m_march;
        all.insert(all.end(), m_others.begin(), m_others.end());
        m_work = make(m_dir.path(), QStringLiteral("work"), all);
        QVERIFY(!m_work.isEmpty());
    }
    void linesOfTheMonth();
    void pdfOfTheMonth();
    void usage_data();
    void usage();
};

void TestCliOverview::linesOfTheMonth()
{
    const CliOutput o =
        runCli({QStringLiteral("overview"), m_work, QStringLiteral("--month"), QStringLiteral("2026-03")});
    QVERIFY2(o.status == 0, o.err.constData());
    const QList<QByteArray> lines = o.out.trimmed().split('\n');
    // Three entry lines in start order, then the tally line.
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines[i].endsWith(m_march[size_t(i)].name.toUtf8()), lines[i].constData());
    QVERIFY(lines[0].startsWith("01.03.2026 00:00  21.00.R8"));
    QVERIFY(lines[1].contains("FEHLER") && lines[1].contains("nicht freigegeben"));
    // The failed entry shows the first eight hex digits of its file's SHA-256.
    QVERIFY(lines[1].contains(sha256Hex(m_march[1].bytes).left(8)));
    QCOMPARE(QString::fromUtf8(lines[3]),
             QStringLiteral("OK 1 · FEHLER 1 · FILTERWECHSEL 1 — Einträge gesamt: 3"));

    const CliOutput empty =
        runCli({QStringLiteral("overview"), m_work, QStringLiteral("--month"), QStringLiteral("2025-03")});
    QCOMPARE(empty.status, 0);
    // A month with no entries prints only the tally, with a total of 0.
    QCOMPARE(empty.out, QByteArray("Einträge gesamt: 0\n"));
}

void TestCliOverview::pdfOfTheMonth()
{
    const QString pdf = m_dir.filePath(QStringLiteral("overview-2026-03.pdf"));
    const CliOutput o = runCli({QStringLiteral("overview"), m_work, QStringLiteral("--month"),
                                QStringLiteral("2026-03"), QStringLiteral("--pdf"), pdf});
    QVERIFY2(o.status == 0, o.err.constData());
    // With --pdf, nothing goes to standard output.
    QVERIFY(o.out.isEmpty());
    const QString text = QString::fromUtf8(
        toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    // Empty text is taken to mean pdftotext is unavailable, so the test skips rather than fails.
    if (text.isEmpty())
        QSKIP("pdftotext is not available");
    QVERIFY(text.contains(QStringLiteral("Monatsübersicht")));
    QVERIFY(text.contains(QStringLiteral("Seite 1 von 1")));
    for (const QString &start : {QStringLiteral("01.03.2026 00:00"), QStringLiteral("12.03.2026 14:05"),
                                 QStringLiteral("31.03.2026 23:59")})
        QVERIFY2(text.contains(start), qPrintable(text));
    // The entries from the neighbouring months must not appear.
    QVERIFY(!text.contains(QStringLiteral("28.02.2026")));
    QVERIFY(!text.contains(QStringLiteral("01.04.2026")));
    QVERIFY(text.contains(QString::fromLatin1(sha256Hex(m_march[2].bytes).left(8))));
    // XMP metadata with a pdfaid:part element marks the file as PDF/A.
    QVERIFY(toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}).contains("<pdfaid:part>"));
}

void TestCliOverview::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Every row must be refused with status 2 and a usage line for overview. A missing or
    // malformed --month, such as 2026-3 without the leading zero, is refused just like a missing
    // folder.
    QTest::newRow("no month") << QStringList({QStringLiteral("w")});
    QTest::newRow("month 13") << QStringList(
        {QStringLiteral("w"), QStringLiteral("--month"), QStringLiteral("2026-13")});
    QTest::newRow("short month") << QStringList(
        {QStringLiteral("w"), QStringLiteral("--month"), QStringLiteral("2026-3")});
    QTest::newRow("no folder") << QStringList({QStringLiteral("--month"), QStringLiteral("2026-03")});
    QTest::newRow("--pdf without file") << QStringList(
        {QStringLiteral("w"), QStringLiteral("--month"), QStringLiteral("2026-03"), QStringLiteral("--pdf")});
}

void TestCliOverview::usage()
{
    QFETCH(QStringList, arguments);
    const CliOutput o = runCli(QStringList{QStringLiteral("overview")} + arguments);
    QCOMPARE(o.status, 2);
    QVERIFY(o.err.startsWith("Usage: corvanta-cli overview"));
}

QTEST_MAIN(TestCliOverview)
#include "tst_cli_overview.moc"
