// Runs the kt390-sim program as a user would: its exit codes, its usage
// message and the files that make-logs writes.

#include "checksumoracle.h"

#include <QDir>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {

// Result of one simulator run; exitCode stays -1 when the process fails to start, times out or
// crashes, so it never equals any expected code of 0, 1 or 2.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program at KT390SIM_PATH with the given arguments and waits up to 60 seconds; both
// streams are read only after a normal exit, so a run that hangs or crashes comes back with -1 and
// empty text.
Run runSim(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KT390SIM_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

using ChecksumOracle::intact;

// An empty array when the file cannot be opened; intact() then finds no checksum record and
// returns false, so an unreadable log fails its check instead of passing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot is one test; the _data slots supply the rows that the slot of the same name fetches.
class TestKt390Sim : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void makeLogs();
    void makeLogsOptions_data();
    void makeLogsOptions();
    void serveRefusesOtherAddresses();
    void serveAnswersOnLoopback();
};

// Each row pairs a command line with its expected exit code: 0 for the help texts, 2 for every
// usage error, whether a value is not a number, out of range or not one of the accepted words.
void TestKt390Sim::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    // Turns a list of C strings into a QStringList so the rows below stay short.
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList result;
        for (const char *a : list)
            result << QString::fromLatin1(a);
        return result;
    };
    QTest::newRow("no command") << QStringList() << 2;
    QTest::newRow("unknown command") << args({"frobnicate"}) << 2;
    QTest::newRow("help") << args({"--help"}) << 0;
    QTest::newRow("make-logs help") << args({"make-logs", "--help"}) << 0;
    QTest::newRow("no --out") << args({"make-logs", "--count", "3"}) << 2;
    QTest::newRow("count not a number") << args({"make-logs", "--out", "OUT", "--count", "three"}) << 2;
    QTest::newRow("count 0") << args({"make-logs", "--out", "OUT", "--count", "0"}) << 2;
    QTest::newRow("rate 30") << args({"make-logs", "--out", "OUT", "--rate", "30"}) << 2;
    QTest::newRow("machine type 5") << args({"make-logs", "--out", "OUT", "--machine-type", "5"}) << 2;
    QTest::newRow("start counter 256") << args({"make-logs", "--out", "OUT", "--start-counter", "256"}) << 2;
    QTest::newRow("unknown kind") << args({"make-logs", "--out", "OUT", "--kind", "dishes"}) << 2;
    QTest::newRow("A0 percent above 1000")
        << args({"make-logs", "--out", "OUT", "--a0-percent", "1001"}) << 2;
    QTest::newRow("A0 percent not a number")
        << args({"make-logs", "--out", "OUT", "--a0-percent", "high"}) << 2;
    QTest::newRow("unknown damage") << args({"make-logs", "--out", "OUT", "--damaged", "burnt"}) << 2;
    QTest::newRow("unknown option") << args({"make-logs", "--out", "OUT", "--colour", "red"}) << 2;
    QTest::newRow("stray argument") << args({"make-logs", "--out", "OUT", "extra"}) << 2;
    QTest::newRow("serve help") << args({"serve", "--help"}) << 0;
    // A missing address is a usage error and exits with 2, while a non-loopback address is refused
    // with 1 (see serveRefusesOtherAddresses).
    QTest::newRow("serve without address") << args({"serve", "--block-port", "0", "--logs", "OUT"}) << 2;
    QTest::newRow("serve drop above 1")
        << args({"serve", "--address", "127.0.0.2", "--block-port", "0", "--logs", "OUT", "--drop", "1.5"})
        << 2;
    QTest::newRow("serve block size 0") << args({"serve", "--address", "127.0.0.2", "--block-port", "0",
                                                 "--logs", "OUT", "--block-size", "0"})
                                        << 2;
}

void TestKt390Sim::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    // Only an argument that is exactly OUT is replaced, through the anchored pattern, so the
    // output directory lies inside the fresh temporary directory.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), out);

    const Run run = runSim(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Help goes to the output, a usage error to the error stream; neither writes logs.
    QVERIFY((exitCode == 0 ? run.out : run.err).contains(QLatin1String("Usage: kt390-sim")));
    // The temporary directory starts empty, so any directory at out means the command wrote logs
    // although it only printed help or failed.
    QVERIFY(!QDir(out).exists());
}

// Runs make-logs twice with the same seed into two directories: the first run's names, counters
// and checksums are checked, and the second must give the same names and identical bytes.
void TestKt390Sim::makeLogs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Five logs from counter 254 are written as 254, 255, 000, 001, 002.
    const QStringList common = {QStringLiteral("--count"),         QStringLiteral("5"),
                                QStringLiteral("--seed"),          QStringLiteral("11"),
                                QStringLiteral("--kind"),          QStringLiteral("mix"),
                                QStringLiteral("--start-counter"), QStringLiteral("254")};
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));

    const Run run = runSim(QStringList{QStringLiteral("make-logs"), QStringLiteral("--out"), first} + common);
    QCOMPARE(run.exitCode, 0);
    // Sorted by name, those five come back as 000, 001, 002, 254, 255, which is the order the
    // counters list below expects.
    const QStringList names = QDir(first).entryList(QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 5);
    // The file counter wraps after 255, as the download's does.
    const QStringList counters = {QStringLiteral("000_"), QStringLiteral("001_"), QStringLiteral("002_"),
                                  QStringLiteral("254_"), QStringLiteral("255_")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVERIFY2(names[i].startsWith(counters[i]), qPrintable(names[i]));
        // Each written file name must also appear in the program's standard output.
        QVERIFY2(run.out.contains(names[i]), qPrintable(run.out));
        QVERIFY2(intact(readAll(QDir(first).filePath(names[i])), names[i]), qPrintable(names[i]));
    }

    QCOMPARE(
        runSim(QStringList{QStringLiteral("make-logs"), QStringLiteral("--out"), second} + common).exitCode,
        0);
    // Same options and seed give the same file names, in the same name order.
    QCOMPARE(QDir(second).entryList(QDir::Files, QDir::Name), names);
    for (const QString &name : names)
        QCOMPARE(readAll(QDir(second).filePath(name)), readAll(QDir(first).filePath(name)));
}

// Each row holds extra make-logs options, a pattern every file name must match, and whether every
// file must pass the checksum check.
void TestKt390Sim::makeLogsOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("namePattern");
    QTest::addColumn<bool>("intact");

    // The name prefix as the download builds it (see downloadName in tst_loggen.cpp): a
    // three-digit counter, a nine-digit device number, a three-digit machine type and a five-digit
    // cycle; event logs add f, ve or s before the extension.
    const QString any = QStringLiteral("^\\d{3}_\\d{9}_\\d{3}_\\d{5}");
    QTest::newRow("filter cleaning") << QStringList{QStringLiteral("--kind"), QStringLiteral("filter")}
                                     << any + QStringLiteral("f\\.blg$") << true;
    QTest::newRow("cartridge change") << QStringList{QStringLiteral("--kind"), QStringLiteral("cartridge")}
                                      << any + QStringLiteral("ve\\.blg$") << true;
    QTest::newRow("service kit") << QStringList{QStringLiteral("--kind"), QStringLiteral("servicekit")}
                                 << any + QStringLiteral("s\\.blg$") << true;
    // Device 42 and machine type 3 must appear zero-padded in every name; the rate and firmware
    // options are only required to be accepted.
    QTest::newRow("machine and device")
        << QStringList{QStringLiteral("--machine-type"), QStringLiteral("3"),
                       QStringLiteral("--device"),       QStringLiteral("42"),
                       QStringLiteral("--rate"),         QStringLiteral("12"),
                       QStringLiteral("--firmware"),     QStringLiteral("222")}
        << QStringLiteral("^\\d{3}_000000042_003_\\d{5}\\.blg$") << true;
    QTest::newRow("A0 reported high") << QStringList{QStringLiteral("--a0-percent"), QStringLiteral("125")}
                                      << any + QStringLiteral("\\.blg$") << true;
    QTest::newRow("wrong checksum") << QStringList{QStringLiteral("--damaged"), QStringLiteral("checksum")}
                                    << any + QStringLiteral("\\.blg$") << false;
    // A mixed series can hold processes and every event kind, so the mark is optional here.
    QTest::newRow("cut short") << QStringList{QStringLiteral("--damaged"), QStringLiteral("truncated"),
                                              QStringLiteral("--kind"), QStringLiteral("mix")}
                               << any + QStringLiteral("(f|ve|s)?\\.blg$") << false;
}

void TestKt390Sim::makeLogsOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, namePattern);
    QFETCH(bool, intact);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = runSim(QStringList{QStringLiteral("make-logs"), QStringLiteral("--out"), dir.path(),
                                       QStringLiteral("--count"), QStringLiteral("4")} +
                           options);
    QCOMPARE(run.exitCode, 0);
    // Unsorted is fine: every file gets the same checks.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(names.size(), 4);
    const QRegularExpression pattern(namePattern);
    for (const QString &name : names) {
        QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        // The leading :: reaches the checksum function, since the local bool named intact hides it
        // inside this function.
        QCOMPARE(::intact(readAll(dir.filePath(name)), name), intact);
    }
}

void TestKt390Sim::serveRefusesOtherAddresses()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Checked before any socket is opened: nothing is bound or sent.
    const Run run =
        runSim({QStringLiteral("serve"), QStringLiteral("--address"), QStringLiteral("0.0.0.0"),
                QStringLiteral("--block-port"), QStringLiteral("0"), QStringLiteral("--logs"), dir.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QLatin1String("loopback")));
}

// The simulator as a separate process: the login, and a read of "new" logs
// that brings the first log's records without its checksum record.
void TestKt390Sim::serveAnswersOnLoopback()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logs = dir.filePath(QStringLiteral("logs"));
    // Two logs are written first, so the start line below must report two logs.
    QCOMPARE(runSim({QStringLiteral("make-logs"), QStringLiteral("--out"), logs, QStringLiteral("--count"),
                     QStringLiteral("2")})
                 .exitCode,
             0);
    const QStringList names = QDir(logs).entryList(QDir::Files, QDir::Name);
    // The first log by name is the one the read of new logs below is expected to bring.
    QByteArray expected = readAll(QDir(logs).filePath(names.first()));
    expected.chop(8); // the checksum record

    QProcess sim;
    // Port 0 for the block and text ports lets the simulator choose free ports; the real block
    // port is read from its first output line, and the block size of 8000 bounds the payload
    // checked below.
    sim.start(QStringLiteral(KT390SIM_PATH),
              {QStringLiteral("serve"), QStringLiteral("--address"), QStringLiteral("127.0.0.2"),
               QStringLiteral("--block-port"), QStringLiteral("0"), QStringLiteral("--text-port"),
               QStringLiteral("0"), QStringLiteral("--password"), QStringLiteral("abcd"),
               QStringLiteral("--logs"), logs, QStringLiteral("--block-size"), QStringLiteral("8000")});
    // Waits up to 10 seconds for the start line before reading it.
    QVERIFY(sim.waitForReadyRead(10000));
    const QString line = QString::fromLatin1(sim.readLine());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^serving 2 logs at 127.0.0.2 block port (\\d+)")).match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    const quint16 port = quint16(match.captured(1).toUInt());

    QUdpSocket socket;
    // The client stays on loopback too and takes any free port; the simulator answers at
    // 127.0.0.2.
    QVERIFY(socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // Sends one request and waits up to 5 seconds for one reply; on timeout it returns an empty
    // datagram, so the comparisons below fail instead of blocking.
    const auto exchange = [&](const QByteArray &request) {
        socket.writeDatagram(request, QHostAddress(QStringLiteral("127.0.0.2")), port);
        if (!socket.waitForReadyRead(5000))
            return QNetworkDatagram();
        return socket.receiveDatagram();
    };
    // The length is given explicitly because the literal holds zero bytes, at which a length-less
    // QByteArray constructor would stop.
    const QNetworkDatagram login = exchange(QByteArray("abcd\0\0\x08"
                                                       "abcd\0",
                                                       12));
    // The reply must come from the block port the simulator announced.
    QCOMPARE(login.senderPort(), int(port));
    QCOMPARE(login.data().left(4), QByteArray("\0\0\x08\x01", 4));
    // Also with an explicit length: 13 bytes including the zero bytes.
    const QByteArray data = exchange(QByteArray("abcd\0\0\x3C\xFF\xFF\xFF\0\0\0", 13)).data();
    // At least the ten header bytes checked below plus one final byte, which the payload
    // comparison leaves out.
    QVERIFY(data.size() >= 11);
    // Log FF FF FF, block 0, then the next block's number: 1, or 0 for a log of one block.
    QCOMPARE(data.left(8), QByteArray("\0\0\x3C\xFF\xFF\xFF\0\0", 8));
    // Example: a first log of 5000 bytes without its checksum record fits in one 8000-byte block,
    // so the next block number is 0; one of 9000 bytes gives 1.
    QCOMPARE(data.mid(8, 2), QByteArray("\0", 1) + char(expected.size() > 8000 ? 1 : 0));
    // The payload is the first 8000 bytes of the log without its checksum record, or all of it
    // when shorter.
    QCOMPARE(data.mid(10, data.size() - 11), expected.left(8000));

    // The simulator is killed and waited for, so no process outlives the test and its temporary
    // directory.
    sim.kill();
    sim.waitForFinished();
}

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestKt390Sim)
#include "tst_kt390sim.moc"
