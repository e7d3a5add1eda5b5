/*
 * Drives corvanta-cli through a working directory's life. init creates the catalogue file and the
 * log folder, import and refresh bring process logs in, and list reads them back sorted, filtered,
 * and as JSON or as text. Both tests go only through runCli and look at the exit status, standard
 * output and standard error. initImportRefreshList runs its steps in order on one temporary
 * directory, so each command sees what the earlier ones left. errorsAndUsage is data-driven and
 * checks that failing commands print nothing on standard output.
 */
#include "clirun.h"
#include "logfile.h"
#include "loggen.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace LogGen;

class TestCliCatalogue : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes one generated process log into folder, with cleaning and disinfection lasting one
    // minute each. QVERIFY inside a helper returns only from the helper, so a failed write fails
    // the test but the caller goes on.
    static void put(const QString &folder, std::uint32_t device, std::uint32_t cycle, const QDateTime &start,
                    int machineType = 0)
    {
        ProcessPlan s;
        s.deviceNumber = device;
        s.cycleNumber = cycle;
        s.start = start;
        s.machineType = std::uint8_t(machineType);
        s.cleaningMinutes = 1;
        s.disinfectionMinutes = 1;
        const LogFile file = makeLogFile(int(cycle), makeProcessLog(s));
        QVERIFY(writeLog(folder, file.name, file.bytes));
    }

private slots:
    void initImportRefreshList();
    void errorsAndUsage_data();
    void errorsAndUsage();
};

void TestCliCatalogue::initImportRefreshList()
{
    const QString work = m_dir.filePath(QStringLiteral("work"));
    CliOutput o = runCli({QStringLiteral("init"), work});
    QCOMPARE(o.status, 0);
    QVERIFY(QFileInfo::exists(work + QStringLiteral("/Logs.cds")));
    QVERIFY(QFileInfo(work + QStringLiteral("/Logs")).isDir());

    const QString source = m_dir.filePath(QStringLiteral("stick/LOG"));
    // Two logs of device 2100 with machine type 2 sit at both edges of June 2018, and one of
    // device 1900 sits right at the start of July. The month and sort checks below rely on these
    // dates.
    put(source, 2100, 1, QDateTime(QDate(2018, 6, 1), QTime(9, 0)), 2);
    put(source, 2100, 2, QDateTime(QDate(2018, 6, 30), QTime(23, 59)), 2);
    put(source, 1900, 3, QDateTime(QDate(2018, 7, 1), QTime(0, 0)));
    o = runCli({QStringLiteral("import"), work, source});
    QCOMPARE(o.status, 0);
    // import prints how many logs it took in. A second import of the same folder takes none, so it
    // prints 0.
    QCOMPARE(o.out, QByteArray("3\n"));
    o = runCli({QStringLiteral("import"), work, source});
    QCOMPARE(o.out, QByteArray("0\n"));

    // A log put straight into the log folder arrives with the next refresh.
    put(work + QStringLiteral("/Logs"), 1900, 4, QDateTime(QDate(2019, 1, 5), QTime(12, 30)));
    o = runCli({QStringLiteral("refresh"), work});
    QCOMPARE(o.status, 0);
    // refresh prints 4, the number of logs now catalogued, not only the one new log.
    QCOMPARE(o.out, QByteArray("4\n"));

    // Newest first; by device, highest first.
    o = runCli({QStringLiteral("list"), work, QStringLiteral("--json")});
    QCOMPARE(o.status, 0);
    QList<QJsonObject> rows = o.json();
    QCOMPARE(rows.size(), 4);
    // The 2019 log is the newest, so it comes first. It was never printed, so Druckdatum is empty,
    // and each row has exactly seven members.
    QCOMPARE(rows.first().value(QStringLiteral("Start")).toString(), QStringLiteral("2019-01-05T12:30:00"));
    QCOMPARE(rows.first().value(QStringLiteral("Zyklusnummer")).toInt(), 4);
    QCOMPARE(rows.first().value(QStringLiteral("Reinigung")).toString(), QStringLiteral("OK"));
    QCOMPARE(rows.first().value(QStringLiteral("Druckdatum")).toString(), QString());
    QCOMPARE(rows.first().keys().size(), 7);
    QVERIFY(rows.first().value(QStringLiteral("Dateiname")).toString().endsWith(QLatin1String(".blg")));
    o = runCli({QStringLiteral("list"), work, QStringLiteral("--sort"), QStringLiteral("device"), QStringLiteral("--json")});
    rows = o.json();
    // Sorted by device, 2100 comes before 1900, and within 2100 the newer cycle 2 leads.
    QCOMPARE(rows.first().value(QStringLiteral("Geraetenummer")).toInt(), 2100);
    QCOMPARE(rows.first().value(QStringLiteral("Zyklusnummer")).toInt(), 2);
    QCOMPARE(rows.first().value(QStringLiteral("Maschinentyp")).toInt(), 2);
    QCOMPARE(rows.last().value(QStringLiteral("Geraetenummer")).toInt(), 1900);

    // The month filter: 30 June 23:59 is June, 1 July 00:00 is not.
    o = runCli({QStringLiteral("list"), work, QStringLiteral("--month"), QStringLiteral("2018-06"), QStringLiteral("--json")});
    rows = o.json();
    // Of the two June logs, the later one leads, because the default order is newest first.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().value(QStringLiteral("Start")).toString(), QStringLiteral("2018-06-30T23:59:00"));

    // Without --json: one readable line per row.
    o = runCli({QStringLiteral("list"), work});
    QCOMPARE(o.out.count('\n'), 4);
    // Plain rows begin with the start time in day.month.year form.
    QVERIFY(o.out.startsWith("05.01.2019 12:30:00"));
}

void TestCliCatalogue::errorsAndUsage_data()
{
    // Status 1 marks a command that failed at runtime. Status 2 marks an argument error, which
    // also prints usage.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("stderrHas");
    const QString missing = QStringLiteral("/nonexistent/work");
    QTest::newRow("refresh without catalogue") << QStringList{QStringLiteral("refresh"), missing} << 1
                                               << QByteArray("Logs.cds");
    QTest::newRow("list without catalogue") << QStringList{QStringLiteral("list"), missing} << 1
                                            << QByteArray("Logs.cds");
    QTest::newRow("import of a missing folder")
        << QStringList{QStringLiteral("import"), missing, QStringLiteral("/nonexistent/folder")} << 1
        << QByteArray("folder");
    QTest::newRow("init without folder") << QStringList{QStringLiteral("init")} << 2 << QByteArray("Usage");
    // The bad month and bad sort rows name a missing folder yet expect 2, not 1. So option checks
    // must happen before the catalogue is opened.
    QTest::newRow("bad month") << QStringList{QStringLiteral("list"), missing, QStringLiteral("--month"),
                                              QStringLiteral("2018-13")}
                               << 2 << QByteArray("Usage");
    QTest::newRow("bad sort") << QStringList{QStringLiteral("list"), missing, QStringLiteral("--sort"),
                                             QStringLiteral("name")}
                              << 2 << QByteArray("Usage");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QByteArray("unknown");
}

void TestCliCatalogue::errorsAndUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, stderrHas);
    const CliOutput o = runCli(arguments);
    QCOMPARE(o.status, status);
    QVERIFY2(o.err.contains(stderrHas), o.err.constData());
    // Whatever the failure, standard output stays empty, so it never carries partial results.
    QVERIFY(o.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliCatalogue)
#include "tst_cli_catalogue.moc"
