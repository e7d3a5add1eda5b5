// The log generator builds the fixtures of the program's tests, so its logs
// are checked here against the file format itself, with helpers of this file
// only: records, checksum, names and the cycle evaluation are worked out
// independently of the generator.

#include "checksumoracle.h"
#include "logbatch.h"
#include "logfile.h"
#include "loggen.h"
#include "recordwriter.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

using namespace LogGen;

// Lets Damage serve as a QTest data column in damagedFiles_data.
Q_DECLARE_METATYPE(LogGen::Damage)

namespace {

// One eight-byte record of a log; type is its first byte.
struct Record
{
    int type = 0;
    std::array<quint8, 8> bytes{};

    // The 32-bit little-endian word in bytes 1 to 4, where the records checked here keep their
    // main value.
    quint32 value() const { return u32(1); }
    quint32 u32(int at) const
    {
        return quint32(bytes[at]) | quint32(bytes[at + 1]) << 8 | quint32(bytes[at + 2]) << 16 |
               quint32(bytes[at + 3]) << 24;
    }
    // A little-endian 16-bit field starting at byte at.
    int u16(int at) const { return bytes[at] | bytes[at + 1] << 8; }
};

// Cuts the file into eight-byte records; a trailing piece shorter than eight bytes is dropped, as
// with a truncated file.
QList<Record> recordsOf(const QByteArray &file)
{
    QList<Record> records;
    for (qsizetype i = 0; i + 8 <= file.size(); i += 8) {
        Record r;
        for (int b = 0; b < 8; ++b)
            r.bytes[b] = quint8(file[i + b]);
        r.type = r.bytes[0];
        records.append(r);
    }
    return records;
}

using ChecksumOracle::expectedSum;
using ChecksumOracle::intact;

// Collapses each run of consecutive 128 records into one 128, so the order can be compared
// whatever the curve's length; for example 1, 2, 128, 128, 128, 160 becomes 1, 2, 128, 160.
QList<int> typeSequence(const QList<Record> &records)
{
    QList<int> types;
    for (const Record &r : records) {
        if (r.type != 128 || types.isEmpty() || types.constLast() != 128)
            types.append(r.type);
    }
    return types;
}

// The first record of that type, or null; the pointer points into records and is valid only while
// that list lives.
const Record *find(const QList<Record> &records, int type)
{
    for (const Record &r : records) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

// A user name from its three pieces: each piece up to its first zero, and the
// name ends at the first piece shorter than seven characters.
QByteArray nameFrom(const QList<Record> &records, int firstType)
{
    QByteArray name;
    for (int piece = 0; piece < 3; ++piece) {
        // The pieces are the records of types firstType, firstType + 1 and firstType + 2; a
        // missing piece makes the whole name empty.
        const Record *r = find(records, firstType + piece);
        if (!r)
            return QByteArray();
        QByteArray part;
        for (int b = 1; b <= 7 && r->bytes[b] != 0; ++b)
            part.append(char(r->bytes[b]));
        name += part;
        // Example: a 21-character name fills all three pieces with seven each, while a
        // five-character name ends after the first piece.
        if (part.size() < 7)
            break;
    }
    return name;
}

// Reads the date and time fields as UTC, so the count of seconds is that of the clock reading
// itself, whatever time zone or offset the value carries.
quint32 secondsSince2000(const QDateTime &wallClock)
{
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    return quint32(epoch.secsTo(QDateTime(wallClock.date(), wallClock.time(), Qt::UTC)));
}

// One curve sample of a 128 record: byte 1 is the temperature, bytes 2 and 3 the conductivity,
// byte 4 the gate value.
struct Sample
{
    int temperature;
    int conductivity;
    int gate;
};

QList<Sample> samplesOf(const QList<Record> &records)
{
    QList<Sample> samples;
    for (const Record &r : records) {
        if (r.type == 128)
            samples.append({r.bytes[1], r.u16(2), r.bytes[4]});
    }
    return samples;
}

// The cleaning and disinfection minutes that the program works out of the
// curve of an old firmware's log.
struct Durations
{
    int cleaning = 0;
    int disinfection = 0;
};

// A state machine over the samples: it waits for 52 °C, counts samples at or above 50 °C until one
// is below 48 °C or has a gate below 10, and stores the cleaning minutes on the next sample; it
// then waits for 75 °C, counts until above 85 °C and on until 75 °C or below, and stores the
// disinfection minutes on the next sample; results are taken modulo 256.
Durations evaluate(const QList<Sample> &samples, int perMinute, bool unlockSeen)
{
    Durations d;
    int state = 0;
    int counter = 0;
    for (const Sample &s : samples) {
        const int t = s.temperature;
        switch (state) {
        case 0:
            if (t >= 52)
                state = 1;
            break;
        case 1:
            if (t >= 50)
                ++counter;
            if (t < 48 || s.gate < 10)
                state = 2;
            break;
        case 2:
            // Example: a hold of 1 + 25 × 60 samples at 60 per minute counts 1500 of them after
            // the one that started it, plus possibly the ending sample, and 1500 / 60 gives 25.
            d.cleaning = counter / perMinute % 256;
            counter = 0;
            state = 3;
            break;
        case 3:
            if (t >= 75)
                state = 4;
            break;
        case 4:
            ++counter;
            if (t > 85)
                state = 5;
            break;
        case 5:
            ++counter;
            if (t <= 75)
                state = 6;
            break;
        case 6:
            d.disinfection = counter / perMinute % 256;
            counter = 0;
            state = 7;
            break;
        default:
            break;
        }
    }
    // With unlockSeen, a curve that ends while still above 75 °C, or on the very sample that left,
    // still gets its disinfection minutes from the running count.
    if (unlockSeen && (state == 5 || state == 6))
        d.disinfection = counter / perMinute % 256;
    return d;
}

// The A0 of a curve by EN ISO 15883-1 (z = 10 K): each sample's seconds
// weighted by 10^((T - 80) / 10) from 65 °C on, unrounded.
double curveA0(const QList<Sample> &samples, int perMinute)
{
    double a0 = 0;
    for (const Sample &s : samples) {
        if (s.temperature >= 65)
            a0 += std::pow(10.0, (s.temperature - 80) / 10.0) * (60 / perMinute);
    }
    return a0;
}

// The A0 value of a process log's result record (176 or 191).
int resultA0(const QList<Record> &records)
{
    // Takes 176 and, failing that, 191; bytes 5 and 6 hold the A0, and -1 means neither record is
    // there.
    const Record *result = find(records, 176);
    if (!result)
        result = find(records, 191);
    return result ? result->u16(5) : -1;
}

// The length of the longest streak of consecutive samples for which inside holds.
int longestRun(const QList<Sample> &samples, const std::function<bool(const Sample &)> &inside)
{
    int longest = 0;
    int run = 0;
    for (const Sample &s : samples) {
        run = inside(s) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A plan with the identifying fields set; everything else keeps ProcessPlan's defaults.
ProcessPlan processPlan(quint32 device, quint8 machineType, quint32 cycle, quint8 kind = 1)
{
    ProcessPlan plan;
    plan.deviceNumber = device;
    plan.machineType = machineType;
    plan.cycleNumber = cycle;
    plan.programKind = kind;
    return plan;
}

EventPlan eventPlan(EventKind kind, quint32 device, quint8 machineType, quint32 cycle)
{
    EventPlan plan;
    plan.kind = kind;
    plan.deviceNumber = device;
    plan.machineType = machineType;
    plan.cycleNumber = cycle;
    return plan;
}

} // namespace

class TestLogGen : public QObject
{
    Q_OBJECT

private slots:
    void processLog_data();
    void processLog();
    void reportedA0_data();
    void reportedA0();
    void eventLog_data();
    void eventLog();
    void downloadName_data();
    void downloadName();
    void checksumRecord_data();
    void checksumRecord();
    void damagedFiles_data();
    void damagedFiles();
    void sameSeedSameLogs();
};

void TestLogGen::processLog_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("perMinute");
    QTest::addColumn<int>("cleaning");
    QTest::addColumn<int>("disinfection");
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("programKind");
    QTest::addColumn<bool>("altRecords");

    // Firmware is given as a whole number such as 221; from 222 on the test expects the newer end
    // record 161 and the extra checks below.
    QTest::newRow("2.21, 60/min") << 221 << 60 << 25 << 22 << 0 << 1 << false;
    QTest::newRow("2.21, 12/min, type 2") << 221 << 12 << 21 << 5 << 2 << 1 << false;
    QTest::newRow("2.05, no disinfection") << 205 << 60 << 20 << 0 << 3 << 1 << false;
    QTest::newRow("2.22, 60/min, type 4, records 189-191") << 222 << 60 << 30 << 10 << 4 << 0 << true;
    QTest::newRow("2.30, 12/min, type 1, one-minute phases") << 230 << 12 << 1 << 1 << 1 << 1 << false;
}

void TestLogGen::processLog()
{
    QFETCH(int, firmware);
    QFETCH(int, perMinute);
    QFETCH(int, cleaning);
    QFETCH(int, disinfection);
    QFETCH(int, machineType);
    QFETCH(int, programKind);
    QFETCH(bool, altRecords);

    // Device 777001 and cycle 4711 are checked below against records 3 and 2.
    ProcessPlan plan = processPlan(777001, quint8(machineType), 4711, quint8(programKind));
    plan.firmware = quint16(firmware);
    plan.samplesPerMinute = perMinute;
    plan.cleaningMinutes = cleaning;
    plan.disinfectionMinutes = disinfection;
    plan.altResultRecords = altRecords;
    plan.startUser = "Dr. Ferreira-Oyelaran"; // exactly 21 characters
    plan.releaseUser = "Huber";
    const QList<Record> records = recordsOf(makeProcessLog(plan));
    const bool newFirmware = firmware >= 222;

    // The controller's order, which also lets every record through: the
    // layouts are set before the records they could refuse.
    QList<int> expected = {1, 2, 3, 4, 8, 9, 10, 128, newFirmware ? 161 : 160};
    // The alternative result records come in the reverse type order, 191, 190, 189, in place of
    // 176, 177, 178.
    expected += altRecords ? QList<int>{191, 190, 189} : QList<int>{176, 177, 178};
    // Record 186 belongs only to machine types 2 and above.
    if (machineType >= 2)
        expected += 186;
    expected += {192, 200, 201, 202, 208};
    QCOMPARE(typeSequence(records), expected);
    // Shifting out the lowest bit must leave zero, so byte 5 of the start record may only be 0 or
    // 1.
    QCOMPARE(find(records, 1)->bytes[5] >> 1, 0);
    QVERIFY(find(records, 2)->bytes[6] <= 2);
    if (const Record *end = find(records, 160))
        QVERIFY(end->bytes[6] < 2);

    QCOMPARE(find(records, 1)->value(), secondsSince2000(plan.start));
    QCOMPARE(find(records, 2)->value(), 4711u);
    QCOMPARE(find(records, 3)->value(), 777001u);
    QCOMPARE(int(find(records, 3)->bytes[5]), machineType);
    QCOMPARE(int(find(records, 3)->bytes[6]), programKind);
    QCOMPARE(find(records, 4)->u16(1), firmware);
    // Byte 7 of record 4 is zero exactly when the rate is 60 samples a minute.
    QCOMPARE(find(records, 4)->bytes[7] == 0, perMinute == 60);
    QCOMPARE(nameFrom(records, 8), QByteArray("Dr. Ferreira-Oyelaran"));
    QCOMPARE(nameFrom(records, 200), QByteArray("Huber"));
    QCOMPARE(find(records, altRecords ? 191 : 176)->value(), 0u);

    const QList<Sample> samples = samplesOf(records);
    const quint32 start = find(records, 1)->value();
    const Record *end = find(records, newFirmware ? 161 : 160);
    // Example: 1000 samples at 12 per minute span at least 5000 seconds between the start and end
    // times.
    QVERIFY(end->value() >= start + quint32(samples.size() * (60 / perMinute)));
    if (newFirmware) {
        // New firmware stores the whole minutes between start and end in the end record, and the
        // cleaning minutes in the last result record, 178 or 189.
        QCOMPARE(int(end->bytes[5]), int((end->value() - start) / 60));
        QCOMPARE(int(find(records, altRecords ? 189 : 178)->bytes[5]), cleaning);
    }

    // The curve: from about 20 °C up to the cleaning phase held at 52 to 55 °C
    // for the chosen minutes, ended by a drain; then above 85 °C for the
    // chosen minutes and cooled below 75 °C.
    QVERIFY(samples.constFirst().temperature >= 15 && samples.constFirst().temperature <= 25);
    qsizetype reach = 0;
    // These scans rely on the curve reaching 52 °C and later leaving the held band; otherwise the
    // index would run past the samples.
    while (samples[reach].temperature < 52)
        ++reach;
    qsizetype held = reach;
    while (samples[held].temperature <= 55 && samples[held].temperature >= 52 && samples[held].gate >= 10)
        ++held;
    // One sample starts the hold, then cleaning × perMinute follow; for 25 minutes at 60 per
    // minute that is 1501 samples.
    QCOMPARE(held - reach, 1 + cleaning * perMinute);
    QVERIFY(samples[held].temperature < 48 || samples[held].gate < 10);
    QCOMPARE(longestRun(samples, [](const Sample &s) { return s.temperature > 85; }),
             disinfection * perMinute);
    QCOMPARE(longestRun(samples, [](const Sample &s) { return s.temperature > 93; }), 0);
    QVERIFY(samples.constLast().temperature < 75);
    QVERIFY(
        std::any_of(samples.cbegin(), samples.cend(), [](const Sample &s) { return s.conductivity > 0; }));

    const Durations evaluated = evaluate(samples, perMinute, true);
    QCOMPARE(evaluated.cleaning, cleaning);
    // The evaluation counts from 75 °C instead of 85 °C, so it adds the ramp minutes to the
    // planned disinfection; a plan with no disinfection is expected to stay at 0.
    QCOMPARE(evaluated.disinfection, disinfection == 0 ? 0 : disinfection + DisinfectionRampMinutes);

    // The result record carries the curve's A0 rounded to the nearest whole number.
    QCOMPARE(resultA0(records), int(std::lround(curveA0(samples, perMinute))));
}

// percent scales the reported A0 against the curve's; given, when not -1, is taken as it stands;
// aborted ends the process after 40 minutes.
void TestLogGen::reportedA0_data()
{
    QTest::addColumn<int>("perMinute");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("given"); // -1: none
    QTest::addColumn<bool>("aborted");
    QTest::newRow("the curve's, 60/min") << 60 << 100 << -1 << false;
    QTest::newRow("the curve's, 12/min") << 12 << 100 << -1 << false;
    QTest::newRow("the curve's, aborted early") << 60 << 100 << -1 << true;
    QTest::newRow("reported 20 % high") << 60 << 120 << -1 << false;
    QTest::newRow("reported 15 % low, 12/min") << 12 << 85 << -1 << false;
    QTest::newRow("reported as 0") << 60 << 0 << -1 << false;
    QTest::newRow("given value wins") << 60 << 150 << 4321 << false;
}

void TestLogGen::reportedA0()
{
    QFETCH(int, perMinute);
    QFETCH(int, percent);
    QFETCH(int, given);
    QFETCH(bool, aborted);
    ProcessPlan plan;
    plan.samplesPerMinute = perMinute;
    // Fifteen minutes of disinfection give a curve A0 above 3000 unless the process is aborted
    // first.
    plan.disinfectionMinutes = 15;
    plan.a0Percent = percent;
    if (given >= 0)
        plan.a0Value = quint16(given);
    if (aborted)
        plan.abortAfterMinutes = 40;
    const QList<Record> records = recordsOf(makeProcessLog(plan));
    const double curve = curveA0(samplesOf(records), perMinute);
    QVERIFY(aborted || curve > 3000);
    // Example: a curve A0 of 3600.4 at 120 % is reported as lround(4320.48) = 4320; at 0 % it is
    // 0.
    const int expected = given >= 0 ? given : int(std::lround(curve * percent / 100));
    QCOMPARE(resultA0(records), expected);

    // A batch passes its percentage on to every process of it.
    if (given >= 0 || aborted)
        return;
    BatchOptions options;
    options.count = 6;
    options.samplesPerMinute = perMinute;
    options.a0Percent = percent;
    for (const BatchEntry &entry : makeBatch(options)) {
        const QList<Record> batchRecords = recordsOf(entry.file.bytes);
        QCOMPARE(resultA0(batchRecords),
                 int(std::lround(curveA0(samplesOf(batchRecords), perMinute) * percent / 100)));
        // A batch summary mentions the reported A0 only when the percentage differs from 100.
        QCOMPARE(entry.summary.contains(QStringLiteral("A0 reported at")), percent != 100);
    }
}

// Each row is an event kind and the record types its log must hold, in order.
void TestLogGen::eventLog_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("types");

    QTest::newRow("filter cleaning") << int(EventKind::FilterCleaning)
                                     << QList<int>{224, 225, 226, 227, 232, 233, 234};
    QTest::newRow("cartridge change")
        << int(EventKind::CartridgeChange) << QList<int>{240, 241, 242, 243, 248, 249, 250};
    QTest::newRow("service kit") << int(EventKind::ServiceKit)
                                 << QList<int>{228, 229, 230, 231, 244, 245, 246};
}

void TestLogGen::eventLog()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, types);

    EventPlan plan = eventPlan(EventKind(kind), 31337, 4, 812);
    plan.firmware = 221;
    plan.firmwareBuild = 6;
    plan.user = "Becker-Lindqvist";
    plan.cartridgeConductivity = 0x1234;
    const QList<Record> records = recordsOf(makeEventLog(plan));

    QCOMPARE(typeSequence(records), types);
    // The first four records carry the time, the cycle, the device, and the firmware with its
    // build in byte 3 and the machine type in byte 7.
    QCOMPARE(records[0].value(), secondsSince2000(plan.time));
    QCOMPARE(records[1].value(), 812u);
    QCOMPARE(records[2].value(), 31337u);
    QCOMPARE(records[3].u16(1), 221);
    QCOMPARE(int(records[3].bytes[3]), 6);
    QCOMPARE(int(records[3].bytes[7]), 4);
    // The user name pieces start at the fifth record type of each kind.
    QCOMPARE(nameFrom(records, types[4]), QByteArray("Becker-Lindqvist"));
    if (EventKind(kind) == EventKind::CartridgeChange)
        QCOMPARE(records[0].u16(6), 0x1234);
}

// Each row is a raw log, the download counter and the expected file name; an empty name means the
// download skips the log.
void TestLogGen::downloadName_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("expected"); // empty: the download skips the log

    QTest::newRow("process") << makeProcessLog(processPlan(123456, 1, 42)) << 7
                             << QStringLiteral("007_000123456_001_00042.blg");
    ProcessPlan alt = processPlan(5, 4, 99999, 2);
    alt.altResultRecords = true;
    QTest::newRow("test program with result record 191")
        << makeProcessLog(alt) << 255 << QStringLiteral("255_000000005_004_99999.blg");
    // A six-digit cycle is written in full: the field is padded to five digits, not cut.
    QTest::newRow("service program") << makeProcessLog(processPlan(42, 3, 100000, 3)) << 0
                                     << QStringLiteral("000_000000042_003_100000.blg");
    ProcessPlan unfinished = processPlan(123456, 0, 43);
    // Without a result record the process counts as unfinished and gets no name.
    unfinished.withResult = false;
    QTest::newRow("unfinished process") << makeProcessLog(unfinished) << 1 << QString();
    QTest::newRow("filter cleaning") << makeEventLog(eventPlan(EventKind::FilterCleaning, 987654321, 2, 7))
                                     << 12 << QStringLiteral("012_987654321_002_00007f.blg");
    QTest::newRow("cartridge change") << makeEventLog(eventPlan(EventKind::CartridgeChange, 1, 0, 8)) << 13
                                      << QStringLiteral("013_000000001_000_00008ve.blg");
    QTest::newRow("service kit") << makeEventLog(eventPlan(EventKind::ServiceKit, 2, 1, 9)) << 14
                                 << QStringLiteral("014_000000002_001_00009s.blg");

    // All three event groups in one file: the marks in their fixed order, and
    // the last device, cycle and machine type records win.
    RecordWriter w;
    // Written in the order service kit, filter, cartridge: the cycle goes 5 then 3, the device 6
    // then 77, the machine type 1 then 2, so the name carries 77, 2 and 3, with the marks still in
    // the order f, ve, s.
    w.value(229, 5);
    w.value(230, 6);
    w.raw(231, 0, 0, 0, 0, 0, 0, 1);
    w.value(225, 3);
    w.value(242, 77);
    w.raw(243, 0, 0, 0, 0, 0, 0, 2);
    w.value(240, 0);
    QTest::newRow("all marks") << w.data() << 99 << QStringLiteral("099_000000077_002_00003fves.blg");
}

// Checks that only a complete log gets a name, that makeLogFile names it as downloadFileName does,
// and that the named file passes the checksum check.
void TestLogGen::downloadName()
{
    QFETCH(QByteArray, log);
    QFETCH(int, counter);
    QFETCH(QString, expected);

    const DownloadInfo info = downloadInfo(log);
    QCOMPARE(info.complete, !expected.isEmpty());
    if (expected.isEmpty())
        return;
    QCOMPARE(downloadFileName(counter, info), expected);
    const LogFile file = makeLogFile(counter, log);
    QCOMPARE(file.name, expected);
    QVERIFY(intact(file.bytes, expected));
}

// Each row is a log, the name it is saved under and its known checksum; -1 means the sum is worked
// out with expectedSum.
void TestLogGen::checksumRecord_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("knownSum"); // -1: worked out here

    RecordWriter startOnly;
    startOnly.raw(1, 0, 0, 0, 0);
    // abcd.blg has eight characters, two whole groups; the 27-character name below adds six groups
    // and leaves three characters out, the 29-character one seven groups with one left out.
    QTest::newRow("worked example") << startOnly.data() << QStringLiteral("abcd.blg") << qint64(3419391120u);
    QTest::newRow("process, 27-character name")
        << makeProcessLog(processPlan(123456, 1, 42)) << QStringLiteral("007_000123456_001_00042.blg")
        << qint64(-1);
    QTest::newRow("event, 29-character name")
        << makeEventLog(eventPlan(EventKind::CartridgeChange, 558986, 3, 2283))
        << QStringLiteral("011_000558986_003_02283ve.blg") << qint64(-1);
    // Two phases of 255 minutes at 60 samples a minute give a log long enough for the 32-bit sum
    // to wrap.
    ProcessPlan fast;
    fast.samplesPerMinute = 60;
    fast.cleaningMinutes = 255;
    fast.disinfectionMinutes = 255;
    QTest::newRow("long log, the sum wraps") << makeProcessLog(fast) << QStringLiteral("x.blg") << qint64(-1);
}

// withChecksum must append exactly one record of type 254 holding the sum in bytes 1 to 4 and
// zeros in bytes 5 to 7, and the sum must depend on the name.
void TestLogGen::checksumRecord()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, name);
    QFETCH(qint64, knownSum);

    const QByteArray file = withChecksum(log, name);
    QCOMPARE(file.size(), log.size() + 8);
    QVERIFY(file.startsWith(log));
    const Record last = recordsOf(file).constLast();
    QCOMPARE(last.type, 254);
    QCOMPARE(last.value(), knownSum < 0 ? expectedSum(log, name) : quint32(knownSum));
    // All three bytes are unsigned, so a zero total means each one is zero.
    QCOMPARE(int(last.bytes[5]) + last.bytes[6] + last.bytes[7], 0);
    QVERIFY(intact(file, name));
    QVERIFY(!intact(file, QStringLiteral("renamed_") + name));
}

// Checksum damage is tried on one process and one event log; truncation on both with three seeds
// each.
void TestLogGen::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<quint32>("seed");

    const QByteArray process = makeProcessLog(ProcessPlan());
    const QByteArray event = makeEventLog(EventPlan());
    QTest::newRow("process, checksum") << process << Damage::Checksum << 1u;
    QTest::newRow("event, checksum") << event << Damage::Checksum << 2u;
    for (quint32 seed = 1; seed <= 3; ++seed) {
        QTest::addRow("process, truncated, seed %u", seed) << process << Damage::Truncated << seed;
        QTest::addRow("event, truncated, seed %u", seed) << event << Damage::Truncated << seed;
    }
}

void TestLogGen::damagedFiles()
{
    QFETCH(QByteArray, log);
    QFETCH(Damage, damage);
    QFETCH(quint32, seed);

    const QString name = QStringLiteral("000_000123456_000_00001.blg");
    const QByteArray good = withChecksum(log, name);
    const QByteArray bad = damaged(good, damage, seed);
    QVERIFY(intact(good, name));
    QVERIFY(!intact(bad, name));
    if (damage == Damage::Checksum) {
        // Only the stored sum differs: the content still reaches the reader whole.
        QCOMPARE(bad.size(), good.size());
        QCOMPARE(bad.left(log.size()), log);
        QCOMPARE(recordsOf(bad).constLast().type, 254);
    } else {
        // A truncated file loses the checksum record and part of the content, ends inside a record
        // and is a prefix of the good file, so no 254 record is left to read.
        QVERIFY(bad.size() < log.size());
        QVERIFY(bad.size() % 8 != 0);
        QVERIFY(good.startsWith(bad));
        QVERIFY(!find(recordsOf(bad), 254));
    }
}

// Equal seeds must give byte-equal logs and batches; a different seed must change them.
void TestLogGen::sameSeedSameLogs()
{
    ProcessPlan plan;
    plan.seed = 99;
    QCOMPARE(makeProcessLog(plan), makeProcessLog(plan));
    ProcessPlan other = plan;
    other.seed = 100;
    QVERIFY(makeProcessLog(other) != makeProcessLog(plan));

    BatchOptions options;
    options.seed = 5;
    options.count = 60;
    options.kind = BatchKind::Mix;
    options.startCounter = 250;
    const QList<BatchEntry> batch = makeBatch(options);
    const QList<BatchEntry> again = makeBatch(options);
    QCOMPARE(batch.size(), 60);
    // The counter is captured as group 1 and the optional mark as group 2; machine types run from
    // 000 to 004.
    const QRegularExpression pattern(QStringLiteral("^(\\d{3})_\\d{9}_00[0-4]_\\d{5}(f|ve|s)?\\.blg$"));
    QSet<QString> marks;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const LogFile &file = batch[i].file;
        QCOMPARE(file.name, again[i].file.name);
        QCOMPARE(file.bytes, again[i].file.bytes);
        const QRegularExpressionMatch match = pattern.match(file.name);
        QVERIFY2(match.hasMatch(), qPrintable(file.name));
        // Counters run on from 250 and wrap after 255: the seventh file, i = 6, gets 000.
        QCOMPARE(match.captured(1).toInt(), int((250 + i) % 256));
        // A process has no mark, so group 2 is inserted as a null string, which equals the
        // QString() in the expected set.
        marks.insert(match.captured(2));
        QVERIFY2(intact(file.bytes, file.name), qPrintable(file.name));
    }
    // A mixed series of this length holds processes and every kind of event.
    QCOMPARE(marks,
             (QSet<QString>{QString(), QStringLiteral("f"), QStringLiteral("ve"), QStringLiteral("s")}));

    options.seed = 6;
    // A different seed must already change the first file of the batch.
    QVERIFY(makeBatch(options).constFirst().file.bytes != batch.constFirst().file.bytes);
}

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestLogGen)
#include "tst_loggen.moc"
