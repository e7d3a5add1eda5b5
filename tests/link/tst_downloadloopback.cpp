// Downloads from the simulated controller over loopback, with a short tick
// so that the waiting periods take a fraction of a second: whole downloads
// of new and of all logs, the file counter across downloads, and the
// controller's faults.

#include "logbatch.h"
#include "logfile.h"
#include "logreader.h"
#include "loopbackdownload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int TestTick = 1; // ms

struct Source
{
    QTemporaryDir dir;
    QStringList names;
    QList<QByteArray> files;
};

// Logs as make-logs writes them, under their download names from counter 0.
void makeSource(Source &source, LogGen::BatchOptions options)
{
    for (const LogGen::BatchEntry &entry : LogGen::makeBatch(options)) {
        QVERIFY(LogGen::writeLog(source.dir.path(), entry.file.name, entry.file.bytes));
        source.names << entry.file.name;
        source.files << entry.file.bytes;
    }
}

Kt390Sim::ControllerOptions controllerOptions(const QString &logDir)
{
    Kt390Sim::ControllerOptions options;
    options.address = QHostAddress(QStringLiteral("127.0.0.2"));
    options.textPort = 0;
    options.blockPort = 0;
    options.password = "pw42";
    options.logDir = logDir;
    return options;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool readsIntact(const QString &path)
{
    sctLogInfo info;
    CurveSamples samples;
    const QFileInfo file(path);
    return ReadLogFile(file.absolutePath(), file.fileName(), info, samples, nullptr);
}

// Every written file holds the records of the controller's log `index` and
// the checksum record for its own name, and the reader takes it as intact.
void checkFiles(const QStringList &written, const Source &source, const QList<int> &indices)
{
    QCOMPARE(written.size(), indices.size());
    for (int i = 0; i < written.size(); ++i) {
        const QString name = QFileInfo(written.at(i)).fileName();
        const QByteArray records = Kt390Sim::ControllerSim::rawRecords(source.files.at(indices.at(i)));
        QCOMPARE(fileBytes(written.at(i)), LogGen::withChecksum(records, name));
        QVERIFY2(readsIntact(written.at(i)), qPrintable(name));
    }
}

// The written files are the controller's logs in the order it serves them,
// record for record, each closed by the checksum record of its own name.
void checkAgainstController(const QStringList &written, const Kt390Sim::ControllerSim &controller)
{
    QCOMPARE(written.size(), controller.logs().size());
    for (int i = 0; i < written.size(); ++i) {
        const QString name = QFileInfo(written.at(i)).fileName();
        QCOMPARE(fileBytes(written.at(i)), LogGen::withChecksum(controller.logs().at(i), name));
        QVERIFY2(readsIntact(written.at(i)), qPrintable(name));
    }
}

QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i < to; ++i)
        r << i;
    return r;
}

} // namespace

class TestDownloadLoopback : public QObject
{
    Q_OBJECT

    void downloadThroughFaults(int count, std::uint32_t seed,
                               const std::function<void(Kt390Sim::ControllerOptions &)> &faults, int *timeouts,
                               Kt390Sim::ControllerSim::Stats *stats);

private slots:
    void wholeDownload_data();
    void wholeDownload();
    void counterContinuesAcrossDownloads();
    void busyAndDuplicatedReplies();
    void lossWithinTheLimit();
    void longDownloadOverALossyNetwork();
    void wrongNumbersAreAskedAgain();
    void failureKeepsLogsAndNewFetchesTheRest_data();
    void failureKeepsLogsAndNewFetchesTheRest();
    void wrongPassword();
    void oneEndPerRun();
};

void TestDownloadLoopback::wholeDownload_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("new logs, 512-byte blocks") << false << 512 << int(LogGen::BatchKind::Mix) << 8;
    QTest::newRow("all logs, one block each") << true << 8180 << int(LogGen::BatchKind::Mix) << 8;
    QTest::newRow("events, 13-byte blocks") << true << 13 << int(LogGen::BatchKind::Cartridge) << 3;
}

// The files are the source logs byte for byte: the same records and, since
// the counter starts at 0 as make-logs does, the same names and checksums.
void TestDownloadLoopback::wholeDownload()
{
    QFETCH(bool, all);
    QFETCH(int, blockSize);
    QFETCH(int, kind);
    QFETCH(int, count);
    Source source;
    LogGen::BatchOptions batch;
    batch.seed = 7;
    batch.count = count;
    batch.kind = LogGen::BatchKind(kind);
    batch.samplesPerMinute = 12;
    makeSource(source, batch);
    Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    options.blockSize = blockSize;
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    QTemporaryDir work;
    std::uint8_t counter = 0;
    LoopbackDownload loopback(work.path(), controller, options, counter);
    loopback.run->setTickInterval(TestTick);
    QCOMPARE(loopback.finish(all), LoopbackDownload::Outcome::Done);

    const QString logs = QDir(work.path()).filePath(QStringLiteral("Logs"));
    QCOMPARE(QDir(logs).entryList(QDir::Files, QDir::Name), source.names);
    for (int i = 0; i < source.names.size(); ++i) {
        QCOMPARE(fileBytes(QDir(logs).filePath(source.names.at(i))), source.files.at(i));
        QVERIFY(readsIntact(QDir(logs).filePath(source.names.at(i))));
    }
    QCOMPARE(loopback.download().timeouts(), 0);
    QCOMPARE(controller.newLogCount(), all ? count : 0);
}

// A second download in the same run goes on numbering; "new" logs are taken once.
void TestDownloadLoopback::counterContinuesAcrossDownloads()
{
    Source source;
    LogGen::BatchOptions batch;
    batch.count = 4;
    batch.kind = LogGen::BatchKind::Filter;
    makeSource(source, batch);
    const Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    QTemporaryDir work;
    std::uint8_t counter = 253;
    QStringList names;
    // New logs, new logs again (there are none), then all logs.
    const QList<std::pair<bool, QList<int>>> downloads = {
        {false, range(0, 4)}, {false, {}}, {true, range(0, 4)}};
    for (const auto &[all, expected] : downloads) {
        LoopbackDownload loopback(work.path(), controller, options, counter);
        loopback.run->setTickInterval(TestTick);
        QCOMPARE(loopback.finish(all), LoopbackDownload::Outcome::Done);
        for (const QString &path : loopback.download().writtenFiles())
            names << QFileInfo(path).fileName().left(4);
        checkFiles(loopback.download().writtenFiles(), source, expected);
    }
    QCOMPARE(names, QStringList({QStringLiteral("253_"), QStringLiteral("254_"), QStringLiteral("255_"),
                                 QStringLiteral("000_"), QStringLiteral("001_"), QStringLiteral("002_"),
                                 QStringLiteral("003_"), QStringLiteral("004_")}));
    QCOMPARE(counter, 5);
}

// Downloads `count` generated logs from a controller with the faults that
// `faults` sets, checks that every log arrives whole, and leaves the
// download's timeouts and the controller's statistics for the caller.
void TestDownloadLoopback::downloadThroughFaults(int count, std::uint32_t seed,
                                                 const std::function<void(Kt390Sim::ControllerOptions &)> &faults,
                                                 int *timeouts, Kt390Sim::ControllerSim::Stats *stats)
{
    Source source;
    LogGen::BatchOptions batch;
    batch.seed = seed;
    batch.count = count;
    batch.kind = LogGen::BatchKind::Mix;
    batch.samplesPerMinute = 12;
    makeSource(source, batch);
    Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    faults(options);
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    QTemporaryDir work;
    std::uint8_t counter = 0;
    LoopbackDownload loopback(work.path(), controller, options, counter);
    loopback.run->setTickInterval(TestTick);
    QCOMPARE(loopback.finish(false), LoopbackDownload::Outcome::Done);
    *timeouts = int(loopback.download().totalTimeouts());
    *stats = controller.stats();
    QCOMPARE(controller.logs().size(), count);
    checkAgainstController(loopback.download().writtenFiles(), controller);
}

// Busy replies and duplicates cost no timeouts and change no file.
void TestDownloadLoopback::busyAndDuplicatedReplies()
{
    int timeouts = -1;
    Kt390Sim::ControllerSim::Stats stats;
    downloadThroughFaults(6, 1, [](Kt390Sim::ControllerOptions &options) {
        options.busy = 0.3;
        options.duplicate = 0.5;
        options.blockSize = 1000;
    }, &timeouts, &stats);
    QVERIFY(stats.busyReplies > 0);
    QVERIFY(stats.duplicated > 0);
    QCOMPARE(timeouts, 0);
}

// 2 % of the replies lost and 10 % sent twice over 100 logs: each lost reply
// costs one waiting period, duplicates none, and every log arrives intact.
void TestDownloadLoopback::lossWithinTheLimit()
{
    int timeouts = -1;
    Kt390Sim::ControllerSim::Stats stats;
    downloadThroughFaults(100, 3, [](Kt390Sim::ControllerOptions &options) {
        options.drop = 0.02;
        options.duplicate = 0.10;
        options.blockSize = 8180;
        options.seed = 2;
    }, &timeouts, &stats);
    QVERIFY(stats.dropped > 0);
    QVERIFY(stats.duplicated > 0);
    QCOMPARE(timeouts, stats.dropped);
}

// 500 logs in one download at 2 % loss and 10 % duplicates: more losses
// than eleven in all, never eleven in a row, so every log arrives whole.
void TestDownloadLoopback::longDownloadOverALossyNetwork()
{
    int timeouts = -1;
    Kt390Sim::ControllerSim::Stats stats;
    downloadThroughFaults(500, 5, [](Kt390Sim::ControllerOptions &options) {
        options.drop = 0.02;
        options.duplicate = 0.10;
        options.blockSize = 2048;
        options.seed = 6;
    }, &timeouts, &stats);
    QVERIFY2(stats.dropped > 10, qPrintable(QString::number(stats.dropped)));
    QVERIFY(stats.duplicated > 0);
    QCOMPARE(timeouts, stats.dropped);
}

// Replies for another log or block are dropped; the block is asked for again
// after the waiting period, and the logs still arrive whole.
void TestDownloadLoopback::wrongNumbersAreAskedAgain()
{
    int timeouts = -1;
    Kt390Sim::ControllerSim::Stats stats;
    downloadThroughFaults(5, 1, [](Kt390Sim::ControllerOptions &options) {
        options.wrongLog = 0.1;
        options.wrongBlock = 0.1;
        options.blockSize = 2000;
        options.seed = 4;
    }, &timeouts, &stats);
    // Every wrong reply cost one waiting period, and nothing else did.
    QVERIFY(stats.wrongNumbers > 0);
    QCOMPARE(timeouts, stats.wrongNumbers);
}

void TestDownloadLoopback::failureKeepsLogsAndNewFetchesTheRest_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<double>("drop");
    QTest::newRow("controller stops answering") << 9 << 0.0;
    // Eleven losses in a row end it, however many replies came before.
    QTest::newRow("loss beyond the limit") << -1 << 0.85;
}

void TestDownloadLoopback::failureKeepsLogsAndNewFetchesTheRest()
{
    QFETCH(int, stopAfter);
    QFETCH(double, drop);
    Source source;
    LogGen::BatchOptions batch;
    batch.count = 12;
    batch.kind = LogGen::BatchKind::Mix;
    batch.samplesPerMinute = 12;
    makeSource(source, batch);
    Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    options.blockSize = 4000;
    options.stopAfter = stopAfter;
    options.drop = drop;
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));

    QTemporaryDir work;
    std::uint8_t counter = 0;
    QStringList first;
    {
        LoopbackDownload loopback(work.path(), controller, options, counter);
        loopback.run->setTickInterval(TestTick);
        QCOMPARE(loopback.finish(false), LoopbackDownload::Outcome::Failed);
        QVERIFY(loopback.download().timeouts() > 10);
        first = loopback.download().writtenFiles();
        checkFiles(first, source, range(0, int(first.size())));
        QVERIFY(first.size() < 12);
    }
    controller.setFaults(controllerOptions(source.dir.path()));
    LoopbackDownload again(work.path(), controller, options, counter);
    again.run->setTickInterval(TestTick);
    QCOMPARE(again.finish(false), LoopbackDownload::Outcome::Done);
    checkFiles(again.download().writtenFiles(), source, range(int(first.size()), 12));
    QCOMPARE(QDir(QDir(work.path()).filePath(QStringLiteral("Logs"))).entryList(QDir::Files).size(), 12);
}

void TestDownloadLoopback::wrongPassword()
{
    Source source;
    LogGen::BatchOptions batch;
    batch.count = 1;
    makeSource(source, batch);
    Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));
    QTemporaryDir work;
    std::uint8_t counter = 0;
    options.password = "nope";
    LoopbackDownload loopback(work.path(), controller, options, counter);
    loopback.run->setTickInterval(TestTick);
    QCOMPARE(loopback.finish(false), LoopbackDownload::Outcome::Failed);
    QCOMPARE(controller.stats().logins, 11);
    QCOMPARE(controller.stats().dataReplies, 0);
    QVERIFY(!QDir(work.path()).exists(QStringLiteral("Logs")));
}

// start() returns at once and the end comes once, however many ticks pass
// after it; a start while the download runs changes nothing, one after its
// end runs the next download.
void TestDownloadLoopback::oneEndPerRun()
{
    Source source;
    LogGen::BatchOptions batch;
    batch.count = 2;
    makeSource(source, batch);
    const Kt390Sim::ControllerOptions options = controllerOptions(source.dir.path());
    Kt390Sim::ControllerSim controller(options);
    QString error;
    QVERIFY2(controller.start(&error), qPrintable(error));
    QTemporaryDir work;
    std::uint8_t counter = 0;
    LoopbackDownload loopback(work.path(), controller, options, counter);
    DownloadRun &run = *loopback.run;
    run.setTickInterval(TestTick);
    QSignalSpy finished(&run, &DownloadRun::finished);

    run.start(false);
    QVERIFY(run.isRunning());
    QVERIFY(finished.isEmpty());
    run.start(true);
    QVERIFY(!loopback.download().downloadAll());
    QVERIFY(finished.wait(300000));
    QVERIFY(!run.isRunning());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(loopback.download().writtenFiles().size(), 2);
    QTest::qWait(20 * TestTick);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(controller.stats().logins, 1);

    QCOMPARE(loopback.finish(true), LoopbackDownload::Outcome::Done);
    QCOMPARE(finished.size(), 2);
    QCOMPARE(loopback.download().writtenFiles().size(), 2);
    QCOMPARE(counter, 4);
}

QTEST_GUILESS_MAIN(TestDownloadLoopback)
#include "tst_downloadloopback.moc"

#include <functional>
