// corvanta-cli download against the simulated controller on loopback, run
// in-process so that the controller answers from the same event loop.

#include "clirun.h"
#include "controllersim.h"
#include "logbatch.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing file
// fails the comparison with the expected bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the catalogue total from the download's summary line. Returns -1 when no such line was
// printed, a value no expected count matches.
int catalogueCount(const CliOutput &o)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+) logs written, (\\d+) catalogue entries"))
            .match(QString::fromUtf8(o.out));
    return m.hasMatch() ? m.captured(2).toInt() : -1;
}

} // namespace

class TestCliDownload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newThenAll();
    void failureKeepsWhatArrived();
    void insideARunningLoopFails();
    void usage_data();
    void usage();

private:
    // Recreated in init, so each test function starts with an empty working directory and an empty
    // controller folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_work;
    QString m_logs;
    QList<LogGen::BatchEntry> m_entries;
    // Filled in init and read by startController, so a test may change it first, as
    // failureKeepsWhatArrived does with stopAfter.
    Kt390Sim::ControllerOptions m_options;
    std::unique_ptr<Kt390Sim::ControllerSim> m_controller;

    // Builds the simulated controller from m_options. If it cannot start, the test fails with the
    // simulator's own error text.
    void startController()
    {
        m_controller = std::make_unique<Kt390Sim::ControllerSim>(m_options);
        QString error;
        QVERIFY2(m_controller->start(&error), qPrintable(error));
    }
    // Address, port and password must match the simulator's options from init. The port is taken
    // from the running controller, so startController must be called first.
    QStringList download(std::initializer_list<QString> extra = {})
    {
        QStringList a = {QStringLiteral("download"),   m_work,
                         QStringLiteral("--ip"),       QStringLiteral("127.0.0.3"),
                         QStringLiteral("--port"),     QString::number(m_controller->blockPort()),
                         QStringLiteral("--password"), QStringLiteral("secret")};
        for (const QString &e : extra)
            a << e;
        return a;
    }
};

void TestCliDownload::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_work = m_dir->filePath(QStringLiteral("work"));
    m_logs = m_dir->filePath(QStringLiteral("controller"));
    // init creates the working directory's catalogue and Logs folder. The six generated logs go to
    // the folder the simulator gets as logDir.
    QCOMPARE(runCli({QStringLiteral("init"), m_work}).status, 0);
    LogGen::BatchOptions batch;
    batch.count = 6;
    batch.kind = LogGen::BatchKind::Mix;
    batch.samplesPerMinute = 12;
    m_entries = LogGen::makeBatch(batch);
    for (const LogGen::BatchEntry &entry : m_entries)
        QVERIFY(LogGen::writeLog(m_logs, entry.file.name, entry.file.bytes));
    m_options = Kt390Sim::ControllerOptions();
    m_options.address = QHostAddress(QStringLiteral("127.0.0.3"));
    m_options.textPort = 0;
    m_options.password = "secret";
    m_options.logDir = m_logs;
    m_options.blockSize = 2048;
}

void TestCliDownload::cleanup()
{
    // Set back to 0 after every test, because failureKeepsWhatArrived changes this setting through
    // a static call and the CLI runs in this same process.
    Cli::setDownloadTickInterval(0);
    // Destroys the controller before the next init replaces the temporary directory it reads from.
    m_controller.reset();
}

void TestCliDownload::newThenAll()
{
    startController();
    const CliOutput first = runCli(download());
    QCOMPARE(first.status, 0);
    const QString logs = m_work + QStringLiteral("/Logs/");
    for (const LogGen::BatchEntry &entry : m_entries) {
        // Each written log is named on standard output with native separators, and its bytes must
        // match the source exactly.
        QVERIFY(first.out.contains(QDir::toNativeSeparators(logs + entry.file.name).toUtf8()));
        QCOMPARE(fileBytes(logs + entry.file.name), entry.file.bytes);
    }
    QVERIFY(first.out.startsWith("Bitte warten...\n"));
    QVERIFY(first.out.contains("Importierter Prozess: "));
    QCOMPARE(catalogueCount(first), 6);
    // refresh finds no more than the six logs the download already catalogued.
    QCOMPARE(runCli({QStringLiteral("refresh"), m_work}).out, QByteArray("6\n"));

    // Nothing is new any more; all logs come again under the same names.
    const CliOutput again = runCli(download());
    QCOMPARE(again.status, 0);
    QVERIFY(again.out.contains("0 logs written, 6 catalogue entries"));
    const CliOutput all = runCli(download({QStringLiteral("--all")}));
    QCOMPARE(all.status, 0);
    // --all fetches every log again. They land under the same six names, so the folder still holds
    // six files.
    QVERIFY(all.out.contains("6 logs written, 6 catalogue entries"));
    QCOMPARE(QDir(logs).entryList(QDir::Files).size(), 6);
}

void TestCliDownload::failureKeepsWhatArrived()
{
    // The controller is made to stop partway. The test does not rely on where, only on some but
    // not all six logs arriving.
    m_options.stopAfter = 7;
    startController();
    Cli::setDownloadTickInterval(1);
    const CliOutput o = runCli(download());
    QCOMPARE(o.status, 1);
    QVERIFY(o.err.contains("Es ist ein Fehler aufgetreten!"));
    const int arrived = int(QDir(m_work + QStringLiteral("/Logs")).entryList(QDir::Files).size());
    QVERIFY(arrived > 0 && arrived < 6);
    // The catalogue must list exactly the logs that reached the disk before the failure.
    QCOMPARE(catalogueCount(o), arrived);

    // Clearing the faults on the still-running controller lets a second download fetch the rest,
    // ending with all six catalogued.
    m_controller->setFaults(Kt390Sim::ControllerOptions());
    const CliOutput rest = runCli(download());
    QCOMPARE(rest.status, 0);
    QCOMPARE(catalogueCount(rest), 6);
}

// The download runs on the application's event loop; called from inside a
// loop that already runs, it cannot, and says so instead of reporting a
// transfer that never took place.
void TestCliDownload::insideARunningLoopFails()
{
    startController();
    CliOutput o;
    QEventLoop loop;
    // The lambda fills o by reference, and o is read only after loop.exec returns.
    QTimer::singleShot(0, &loop, [&] {
        o = runCli(download());
        loop.quit();
    });
    // Registered before exec, because the warning is emitted while the nested run happens inside
    // it.
    QTest::ignoreMessage(QtWarningMsg, "QCoreApplication::exec: The event loop is already running");
    loop.exec();
    QCOMPARE(o.status, 1);
    QVERIFY(o.err.contains("corvanta-cli: the download was interrupted\n"));
    // catalogueCount gives 0 only when the summary line is printed. So the interrupted run still
    // reports its totals, with no entry catalogued.
    QCOMPARE(catalogueCount(o), 0);
}

void TestCliDownload::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // QtTest calls usage_data before init creates the row's temporary directory, so the work path
    // is unknown here. usage swaps this placeholder for the real path.
    const QString w = QStringLiteral("WORK");
    // Each row lacks or spoils one required option, and every row must be refused with status 2.
    QTest::newRow("no address") << QStringList{w, QStringLiteral("--port"), QStringLiteral("4000")};
    QTest::newRow("no port") << QStringList{w, QStringLiteral("--ip"), QStringLiteral("127.0.0.3")};
    QTest::newRow("port 0") << QStringList{w, QStringLiteral("--ip"), QStringLiteral("127.0.0.3"),
                                           QStringLiteral("--port"), QStringLiteral("0")};
    QTest::newRow("port not a number") << QStringList{w, QStringLiteral("--ip"), QStringLiteral("127.0.0.3"),
                                                      QStringLiteral("--port"), QStringLiteral("x")};
    QTest::newRow("address not IPv4") << QStringList{w, QStringLiteral("--ip"), QStringLiteral("controller"),
                                                     QStringLiteral("--port"), QStringLiteral("4000")};
    QTest::newRow("unknown option") << QStringList{w,
                                                   QStringLiteral("--ip"),
                                                   QStringLiteral("127.0.0.3"),
                                                   QStringLiteral("--port"),
                                                   QStringLiteral("4000"),
                                                   QStringLiteral("--fast")};
}

void TestCliDownload::usage()
{
    QFETCH(QStringList, arguments);
    arguments.replaceInStrings(QStringLiteral("WORK"), m_work);
    const CliOutput o = runCli(QStringList{QStringLiteral("download")} + arguments);
    QCOMPARE(o.status, 2);
    QVERIFY(o.out.isEmpty());
    // No log may reach the working directory when the arguments are refused.
    QVERIFY(!QDir(m_work + QStringLiteral("/Logs")).entryList(QDir::Files).size());
}

QTEST_GUILESS_MAIN(TestCliDownload)
#include "tst_cli_download.moc"
