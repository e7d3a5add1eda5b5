// The log download's state machine, driven tick by tick with the replies
// handed in directly: requests, acceptance, the abort limit, and the files
// that SaveLog writes.

#include "download.h"
#include "logfile.h"
#include "loggen.h"
#include "logreader.h"
#include "recordwriter.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ControllerIp = QStringLiteral("127.0.0.2");
constexpr quint16 ControllerPort = 4000;

struct Sent
{
    QString host; // empty for a broadcast
    quint16 port = 0;
    QByteArray bytes;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

QByteArray dataReply(std::uint32_t log, int block, int next, const QByteArray &data)
{
    QByteArray r = bytes({0, 0, 60, int(log >> 16) & 0xFF, int(log >> 8) & 0xFF, int(log) & 0xFF, block >> 8,
                          block & 0xFF, next >> 8, next & 0xFF});
    return r + data + char(0x5A);
}

const QByteArray LoginOk = bytes({0, 0, 8, 1});
const QByteArray LoginRefused = bytes({0, 0, 8, 0});
const QByteArray Busy = bytes({0, 0, 60, 244});
const QByteArray EndReply = bytes({0, 0, 253, 0});
const QByteArray Unknown = bytes({0, 0, 77, 0});

// A complete process log of the named values.
QByteArray processRecords(std::uint32_t device, std::uint8_t machineType, std::uint32_t cycle)
{
    LogGen::RecordWriter w;
    w.value(1, 1000);
    w.value(2, cycle);
    w.value(3, device, machineType, 1);
    w.pair(4, 221, 3);
    w.raw(128, 50, 12, 0, 10);
    w.value(160, 5000);
    w.value(176, 0, 0, 0);
    return w.data();
}

// A download of "new" logs with its requests collected.
class Fixture
{
public:
    explicit Fixture(const QString &workDir, bool broadcast = false, std::uint8_t counter = 0)
        : FileCounter(counter)
    {
        DownloadSettings settings;
        settings.workDir = workDir;
        settings.deviceIp = ControllerIp;
        settings.devicePort = ControllerPort;
        settings.devicePassword = "abc";
        settings.useBroadcast = broadcast;
        DownloadSender sender;
        sender.SendBuffer = [this](const QString &host, quint16 port, const QByteArray &b) {
            sent.append({host, port, b});
        };
        sender.Broadcast = [this](const QByteArray &b, quint16 port) { sent.append({QString(), port, b}); };
        download = std::make_unique<LogDownload>(settings, FileCounter, sender);
    }

    void reply(const QByteArray &datagram)
    {
        download->DownloadUDPRead(datagram, ControllerIp, ControllerPort);
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            download->Timer1Timer();
    }
    // Shows the window and logs in: the next tick sends the first read request.
    void loggedIn(bool all = false)
    {
        download->setDownloadAll(all);
        download->FormShow();
        tick();
        reply(LoginOk);
    }

    std::uint8_t FileCounter;
    QList<Sent> sent;
    std::unique_ptr<LogDownload> download;
};

QByteArray readRequest(std::uint32_t log, int block)
{
    return bytes({'a', 'b', 'c', 0, 0, 0, 60, int(log >> 16) & 0xFF, int(log >> 8) & 0xFF, int(log) & 0xFF,
                  block >> 8, block & 0xFF, 0});
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool readsIntact(const QString &workDir, const QString &name)
{
    sctLogInfo info;
    CurveSamples samples;
    return ReadLogFile(QDir(workDir).filePath(QStringLiteral("Logs")), name, info, samples, nullptr);
}

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void acceptance_data();
    void acceptance();
    void busyRepeatsAtNextTick();
    void abortAfterElevenPeriods_data();
    void abortAfterElevenPeriods();
    void lossesCountInARow_data();
    void lossesCountInARow();
    void endReplyStraightAfterLogin();
    void wrongLogOrBlockIsDropped_data();
    void wrongLogOrBlockIsDropped();
    void blocksMakeOneLog();
    void fileNames_data();
    void fileNames();
    void counterWrapsAndSkipsIncompleteLogs();
    void longWorkDir();
    void oddReplyAndLogLengths();
    void unwritableFileIsReported();
    void closedMidLogThenAll();
};

void TestDownload::requests_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("broadcast");
    QTest::newRow("new") << false << false;
    QTest::newRow("all") << true << false;
    QTest::newRow("new, direct connection") << false << true;
}

// The login request, then the first read request at the tick after the
// login reply: FF FF FF for new logs, 00 00 00 for all, to the controller's
// address and block port (a broadcast to that port with direct connection).
void TestDownload::requests()
{
    QFETCH(bool, all);
    QFETCH(bool, broadcast);
    QTemporaryDir dir;
    Fixture f(dir.path(), broadcast);
    QSignalSpy progress(f.download.get(), &LogDownload::progressChanged);
    f.loggedIn(all);
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.at(0).at(0).toString(), QStringLiteral("Bitte warten..."));
    QCOMPARE(f.download->state(), all ? 1 : 2);
    f.tick();
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent.at(0).bytes, bytes({'a', 'b', 'c', 0, 0, 0, 8, 'a', 'b', 'c', 0, 0}));
    QCOMPARE(f.sent.at(1).bytes, readRequest(all ? 0 : 0xFFFFFF, 0));
    for (const Sent &s : f.sent) {
        QCOMPARE(s.host, broadcast ? QString() : ControllerIp);
        QCOMPARE(s.port, ControllerPort);
    }
    // Nothing more until a reply or the end of the waiting period.
    f.tick(50);
    QCOMPARE(f.sent.size(), 2);
}

void TestDownload::acceptance_data()
{
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QString>("peerIp");
    QTest::addColumn<int>("peerPort");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("controller") << false << ControllerIp << int(ControllerPort) << true;
    QTest::newRow("other port") << false << ControllerIp << 8001 << false;
    QTest::newRow("other address") << false << QStringLiteral("127.0.0.3") << int(ControllerPort) << false;
    QTest::newRow("direct: anyone") << true << QStringLiteral("127.0.0.9") << 8001 << true;
}

void TestDownload::acceptance()
{
    QFETCH(bool, broadcast);
    QFETCH(QString, peerIp);
    QFETCH(int, peerPort);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    Fixture f(dir.path(), broadcast);
    f.download->FormShow();
    f.tick();
    f.download->DownloadUDPRead(LoginOk, peerIp, quint16(peerPort));
    QCOMPARE(f.download->state(), accepted ? 2 : 0);
    // An unexpected reply from a stranger does not count either.
    f.download->DownloadUDPRead(Unknown, peerIp, quint16(peerPort));
    QCOMPARE(f.download->timeouts(), accepted ? 1 : 0);
}

void TestDownload::busyRepeatsAtNextTick()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.loggedIn();
    f.tick(5);
    QCOMPARE(f.sent.size(), 2);
    f.reply(Busy);
    QCOMPARE(f.download->waitTicks(), 0);
    f.tick();
    QCOMPARE(f.sent.size(), 3);
    QCOMPARE(f.sent.at(2).bytes, f.sent.at(1).bytes);
    // Busy replies keep the request going without a timeout ever being counted.
    for (int i = 0; i < 30; ++i) {
        f.tick(90);
        f.reply(Busy);
    }
    QCOMPARE(f.download->timeouts(), 0);
    QCOMPARE(f.download->state(), 2);
}

void TestDownload::abortAfterElevenPeriods_data()
{
    QTest::addColumn<int>("unexpectedReplies");
    QTest::addColumn<bool>("refusedLogin");
    QTest::newRow("no answer") << 0 << false;
    QTest::newRow("wrong password") << 0 << true;
    QTest::newRow("eleven unexpected replies") << 11 << false;
    QTest::newRow("a flood of unexpected replies") << 300 << false;
}

// Eleven periods of 102 ticks without progress, or eleven unexpected
// replies: the next request becomes the message, shown once, and the tick
// after it closes the window.
void TestDownload::abortAfterElevenPeriods()
{
    QFETCH(int, unexpectedReplies);
    QFETCH(bool, refusedLogin);
    QTemporaryDir dir;
    Fixture f(dir.path());
    QSignalSpy finished(f.download.get(), &LogDownload::finished);
    int messages = 0;
    connect(f.download.get(), &LogDownload::failed, this, [&] {
        ++messages;
        // Ticks keep coming while the message is open.
        f.tick(300);
    });
    f.download->FormShow();
    int requests = 0;
    if (unexpectedReplies > 0) {
        f.tick();
        requests = 1;
        for (int i = 0; i < unexpectedReplies; ++i)
            f.reply(Unknown);
    } else {
        for (int period = 0; period < 11; ++period) {
            f.tick(102);
            if (refusedLogin)
                f.reply(LoginRefused);
        }
        requests = 11;
    }
    // The message comes with the next request: at once after eleven periods,
    // at the end of the running period after unexpected replies.
    int ticks = 0;
    while (messages == 0 && ticks < 1000) {
        f.tick();
        ++ticks;
    }
    QCOMPARE(ticks, unexpectedReplies > 0 ? 102 : 1);
    QCOMPARE(messages, 1);
    QCOMPARE(f.sent.size(), requests);
    QCOMPARE(f.download->state(), 5);
    f.tick();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(messages, 1);
}

void TestDownload::lossesCountInARow_data()
{
    // Per reply (the login, three blocks of one log, the end): the periods
    // left unanswered before it, then the unexpected replies that come,
    // which count as unanswered periods do.
    QTest::addColumn<QList<int>>("lost");
    QTest::addColumn<QList<int>>("unexpected");
    QTest::addColumn<bool>("completes");
    const QList<int> none{0, 0, 0, 0, 0};
    QTest::newRow("ten before every reply") << QList<int>{10, 10, 10, 10, 10} << none << true;
    QTest::newRow("eleven before the login") << QList<int>{11, 0, 0, 0, 0} << none << false;
    QTest::newRow("eleven before a block") << QList<int>{0, 0, 11, 0, 0} << none << false;
    QTest::newRow("ten and an unexpected reply before a block")
        << QList<int>{0, 0, 0, 10, 0} << QList<int>{0, 0, 0, 1, 0} << false;
    QTest::newRow("nine and an unexpected reply before a block, ten before the end")
        << QList<int>{0, 0, 0, 9, 10} << QList<int>{0, 0, 0, 1, 0} << true;
}

// A long download over a lossy network: an accepted reply starts the count
// of lost periods anew, so only eleven losses in a row end the download,
// however many there are in all.
void TestDownload::lossesCountInARow()
{
    QFETCH(QList<int>, lost);
    QFETCH(QList<int>, unexpected);
    QFETCH(bool, completes);
    QTemporaryDir dir;
    Fixture f(dir.path());
    QSignalSpy failed(f.download.get(), &LogDownload::failed);
    const QByteArray log = processRecords(77, 2, 5);
    const QList<QByteArray> replies{LoginOk, dataReply(0xFFFFFF, 0, 1, log.left(16)),
                                    dataReply(0, 1, 2, log.mid(16, 16)), dataReply(0, 2, 0, log.mid(32)),
                                    EndReply};
    f.download->FormShow();
    int total = 0;
    for (int step = 0; step < replies.size(); ++step) {
        // Each period ends with a timeout; the tick after it asks again.
        f.tick(102 * lost.at(step));
        for (int i = 0; i < unexpected.at(step); ++i)
            f.reply(Unknown);
        total += lost.at(step) + unexpected.at(step);
        f.tick();
        if (!failed.isEmpty())
            break;
        f.reply(replies.at(step));
        QCOMPARE(f.download->timeouts(), 0);
    }
    f.tick();
    QCOMPARE(failed.size(), completes ? 0 : 1);
    QCOMPARE(f.download->state(), 5);
    QCOMPARE(f.download->totalTimeouts(), std::uint32_t(total));
    QCOMPARE(f.download->writtenFiles().size(), completes ? 1 : 0);
    if (completes)
        QCOMPARE(fileBytes(f.download->writtenFiles().at(0)),
                 LogGen::withChecksum(log, QStringLiteral("000_000000077_002_00005.blg")));
}

void TestDownload::endReplyStraightAfterLogin()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    QSignalSpy finished(f.download.get(), &LogDownload::finished);
    f.loggedIn();
    f.tick();
    f.reply(EndReply);
    QCOMPARE(f.download->state(), 5);
    f.tick();
    QCOMPARE(finished.size(), 1);
    QVERIFY(f.download->writtenFiles().isEmpty());
    QCOMPARE(f.FileCounter, 0);
}

void TestDownload::wrongLogOrBlockIsDropped_data()
{
    QTest::addColumn<int>("log");
    QTest::addColumn<int>("block");
    QTest::newRow("other log") << 1 << 0;
    QTest::newRow("other block") << 0 << 1;
}

void TestDownload::wrongLogOrBlockIsDropped()
{
    QFETCH(int, log);
    QFETCH(int, block);
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.loggedIn();
    f.tick(3);
    f.reply(dataReply(std::uint32_t(log), block, 0, processRecords(1, 0, 1)));
    // The start becomes reading, but nothing is taken and nothing sent early.
    QCOMPARE(f.download->state(), 3);
    QVERIFY(f.download->logData().isEmpty());
    QCOMPARE(f.download->waitTicks(), 3);
    QCOMPARE(f.download->timeouts(), 0);
    QVERIFY(f.download->writtenFiles().isEmpty());
    // After the waiting period the expected block is asked for again.
    f.tick(100);
    QCOMPARE(f.sent.size(), 3);
    QCOMPARE(f.sent.last().bytes, readRequest(0, 0));
    QCOMPARE(f.download->timeouts(), 1);
}

// Blocks in order, the first of "new" logs numbered FF FF FF, make one log;
// "Lade Block" counts within each log.
void TestDownload::blocksMakeOneLog()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    QSignalSpy progress(f.download.get(), &LogDownload::progressChanged);
    const QByteArray first = processRecords(123456, 1, 42);
    const QByteArray second = processRecords(123456, 1, 43);
    f.loggedIn();
    f.tick();
    f.reply(dataReply(0xFFFFFF, 0, 7, first.left(16)));
    f.tick();
    QCOMPARE(f.sent.last().bytes, readRequest(0, 7));
    f.reply(dataReply(0, 7, 0, first.mid(16)));
    QCOMPARE(f.download->logNo(), 1u);
    QCOMPARE(f.download->lastText(), QStringLiteral("Importierter Prozess: 42"));
    f.tick();
    QCOMPARE(f.sent.last().bytes, readRequest(1, 0));
    f.reply(dataReply(1, 0, 0, second));
    f.tick();
    f.reply(EndReply);
    f.tick();

    QStringList texts;
    for (const QList<QVariant> &signal : progress)
        texts << signal.at(0).toString();
    QCOMPARE(texts, QStringList({QStringLiteral("Bitte warten..."), QStringLiteral("Lade Block 7..."),
                                 QStringLiteral("Lade Block 0..."), QStringLiteral("Lade Block 0...")}));
    const QString logs = QDir(dir.path()).filePath(QStringLiteral("Logs"));
    QCOMPARE(f.download->writtenFiles(),
             QStringList({logs + QStringLiteral("/000_000123456_001_00042.blg"),
                          logs + QStringLiteral("/001_000123456_001_00043.blg")}));
    QCOMPARE(fileBytes(f.download->writtenFiles().at(0)),
             LogGen::withChecksum(first, QStringLiteral("000_000123456_001_00042.blg")));
    QVERIFY(readsIntact(dir.path(), QStringLiteral("001_000123456_001_00043.blg")));
}

void TestDownload::fileNames_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("last");

    QTest::newRow("process") << processRecords(123456, 1, 42) << QStringLiteral("007_000123456_001_00042.blg")
                             << QStringLiteral("Importierter Prozess: 42");
    LogGen::EventPlan filter;
    filter.kind = LogGen::EventKind::FilterCleaning;
    filter.deviceNumber = 555;
    filter.machineType = 3;
    filter.cycleNumber = 17;
    QTest::newRow("filter cleaning") << LogGen::makeEventLog(filter)
                                     << QStringLiteral("007_000000555_003_00017f.blg")
                                     << QStringLiteral("Importierter Prozess: 17");
    LogGen::EventPlan cartridge = filter;
    cartridge.kind = LogGen::EventKind::CartridgeChange;
    QTest::newRow("cartridge") << LogGen::makeEventLog(cartridge)
                               << QStringLiteral("007_000000555_003_00017ve.blg")
                               << QStringLiteral("Importierter Prozess: 17");
    LogGen::EventPlan kit = filter;
    kit.kind = LogGen::EventKind::ServiceKit;
    QTest::newRow("service kit") << LogGen::makeEventLog(kit)
                                 << QStringLiteral("007_000000555_003_00017s.blg")
                                 << QStringLiteral("Importierter Prozess: 17");

    LogGen::RecordWriter all;
    all.value(224, 100);
    all.value(225, 3);
    all.value(242, 7);
    all.value(229, 3);
    all.raw(243, 0, 0, 0, 0, 0, 0, 2);
    QTest::newRow("all three marks, 31 characters")
        << all.data() << QStringLiteral("007_000000007_002_00003fves.blg")
        << QStringLiteral("Importierter Prozess: 3");
    QTest::newRow("negative numbers")
        << processRecords(std::uint32_t(-5), 4, std::uint32_t(-42))
        << QStringLiteral("007_-00000005_004_-0042.blg") << QStringLiteral("Importierter Prozess: -42");
    QTest::newRow("long numbers") << processRecords(2000000000u, 255, 1234567)
                                  << QStringLiteral("007_2000000000_255_1234567.blg")
                                  << QStringLiteral("Importierter Prozess: 1234567");
    // A later record overwrites what an earlier one set.
    LogGen::RecordWriter later;
    later.bytes(processRecords(1, 0, 1));
    later.value(241, 99);
    later.value(226, 77);
    QTest::newRow("later records win") << later.data() << QStringLiteral("007_000000077_000_00099.blg")
                                       << QStringLiteral("Importierter Prozess: 99");
}

// Names from the records, the file as the records and the checksum record,
// read back as intact.
void TestDownload::fileNames()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, name);
    QFETCH(QString, last);
    QTemporaryDir dir;
    Fixture f(dir.path(), false, 7);
    QVERIFY(f.download->SaveLog(records));
    QCOMPARE(f.FileCounter, 8);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Logs/") + name);
    QCOMPARE(f.download->writtenFiles(), QStringList(path));
    QCOMPARE(fileBytes(path), LogGen::withChecksum(records, name));
    QVERIFY(readsIntact(dir.path(), name));
    QCOMPARE(f.download->lastText(), last);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList(QStringLiteral("Logs")));
}

void TestDownload::counterWrapsAndSkipsIncompleteLogs()
{
    QTemporaryDir dir;
    Fixture f(dir.path(), false, 254);
    LogGen::RecordWriter unfinished;
    unfinished.value(1, 1000);
    unfinished.value(2, 5);
    unfinished.value(3, 9, 0, 1);
    QVERIFY(f.download->SaveLog(processRecords(9, 0, 1)));
    QVERIFY(!f.download->SaveLog(unfinished.data()));
    QVERIFY(f.download->SaveLog(processRecords(9, 0, 2)));
    QVERIFY(f.download->SaveLog(processRecords(9, 0, 3)));
    QCOMPARE(f.FileCounter, 1);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("Logs"))).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("000_000000009_000_00003.blg"),
                          QStringLiteral("254_000000009_000_00001.blg"),
                          QStringLiteral("255_000000009_000_00002.blg")}));
}

// A working directory whose path with "/Logs/" runs past 255 characters:
// nothing is cut, the file lands in its log folder.
void TestDownload::longWorkDir()
{
    QTemporaryDir dir;
    const QString work =
        dir.filePath(QString(100, QLatin1Char('a')) + QLatin1Char('/') + QString(100, QLatin1Char('b')) +
                     QLatin1Char('/') + QString(100, QLatin1Char('c')));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(work.size() > 300);
    Fixture f(work);
    QVERIFY(f.download->SaveLog(processRecords(3, 1, 9)));
    QVERIFY(readsIntact(work, QStringLiteral("000_000000003_001_00009.blg")));
}

// A data reply of exactly ten bytes is a block without data; bytes after the
// last whole record are left out of the file, which stays intact.
void TestDownload::oddReplyAndLogLengths()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    const QByteArray records = processRecords(1, 0, 5);
    f.loggedIn();
    f.tick();
    f.reply(dataReply(0xFFFFFF, 0, 1, records));
    f.tick();
    f.reply(dataReply(0, 1, 2, QByteArray()).left(10));
    QCOMPARE(f.download->blockNo(), 2);
    f.tick();
    f.reply(dataReply(0, 2, 0, QByteArray("\x01\x02\x03", 3)));
    const QString name = QStringLiteral("000_000000001_000_00005.blg");
    QCOMPARE(fileBytes(QDir(dir.path()).filePath(QStringLiteral("Logs/") + name)),
             LogGen::withChecksum(records, name));
    QVERIFY(readsIntact(dir.path(), name));
    // Shorter replies stop before the block numbers and change nothing else.
    f.tick();
    f.reply(dataReply(1, 0, 0, records).left(9));
    QCOMPARE(f.download->logNo(), 1u);
    QVERIFY(f.download->logData().isEmpty());
}

// A file that cannot be written is reported; the counter has advanced and
// the download goes on with the next log.
void TestDownload::unwritableFileIsReported()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("Logs")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Fixture f(dir.path());
    QSignalSpy notSaved(f.download.get(), &LogDownload::logNotSaved);
    f.loggedIn();
    f.tick();
    f.reply(dataReply(0xFFFFFF, 0, 0, processRecords(1, 0, 5)));
    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved.at(0).at(0).toString(), QStringLiteral("000_000000001_000_00005.blg"));
    QVERIFY(!notSaved.at(0).at(1).toString().isEmpty());
    QCOMPARE(f.download->unwrittenFiles(), QStringList(QStringLiteral("000_000000001_000_00005.blg")));
    QCOMPARE(f.FileCounter, 1);
    QCOMPARE(f.download->logNo(), 1u);
    QCOMPARE(f.download->lastText(), QString());

    // A working directory that has gone (an unmounted share) is not made
    // again: the log is reported, nothing lands on the local disk.
    const QString gone = dir.filePath(QStringLiteral("share/work"));
    Fixture g(gone);
    QVERIFY(!g.download->SaveLog(processRecords(3, 1, 9)));
    QCOMPARE(g.download->unwrittenFiles().size(), 1);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("share"))));
}

// After a download closed in the middle of a log, "Download Alle" starts its
// first log with nothing left of the old one.
void TestDownload::closedMidLogThenAll()
{
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.loggedIn();
    f.tick();
    f.reply(dataReply(0xFFFFFF, 0, 1, processRecords(1, 0, 5).left(24)));
    QCOMPARE(f.download->logData().size(), 24);
    f.download->FormClose();
    QCOMPARE(f.download->state(), 5);

    f.sent.clear();
    f.loggedIn(true);
    f.tick();
    QCOMPARE(f.sent.last().bytes, readRequest(0, 0));
    QVERIFY(f.download->logData().isEmpty());
    const QByteArray records = processRecords(2, 0, 6);
    f.reply(dataReply(0, 0, 0, records));
    QCOMPARE(fileBytes(f.download->writtenFiles().value(0)),
             LogGen::withChecksum(records, QStringLiteral("000_000000002_000_00006.blg")));
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
