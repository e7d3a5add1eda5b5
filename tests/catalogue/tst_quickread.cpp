/*
 * Tests for the quick log summary reader: each test builds a log in memory with RecordWriter,
 * hands its bytes to readLogSummary through the read helper, and checks the fields of the
 * resulting sctLogs. The cases cover the process records, the filter, cartridge and service kit
 * event records, and how the process fields freeze once both an end mark and a result have been
 * read. They also check which fields the reader clears before it starts, and the result code
 * string that processResultCode picks from a program kind and an ok flag.
 */
#include "logformat.h"
#include "logtime.h"
#include "recordwriter.h"
#include "refresh.h"

#include <QTest>

using LogGen::RecordWriter;
using namespace LogFormat;

// Registers RecordWriter as a metatype so that a whole log can be stored in a QTest data column,
// as events_data does.
Q_DECLARE_METATYPE(RecordWriter)

class TestQuickRead : public QObject
{
    Q_OBJECT

private:
    // Passes the writer's buffer as a pointer and a byte count into a fresh sctLogs; the size is
    // cast from Qt's signed size to std::size_t, which readLogSummary takes.
    static sctLogs read(const RecordWriter &w)
    {
        sctLogs e;
        readLogSummary(w.data().constData(), std::size_t(w.data().size()), e);
        return e;
    }

private slots:
    void process();
    void events_data();
    void events();
    void frozenAfterEndAndResult();
    void flagsClearedBeforeRead();
    void resultCodes_data();
    void resultCodes();
};

void TestQuickRead::process()
{
    RecordWriter w;
    w.value(RecStart, 100);
    w.value(RecCycle, 42);
    // The device record carries three values, which the checks below expect back as deviceNumber
    // 123456, machineType 3 and programKind 2.
    w.value(RecDevice, 123456, 3, 2);
    w.value(RecEnd, 200);
    w.value(RecResult, 0);
    w.bytes("\x01\x02"); // a truncated last record is ignored
    const sctLogs e = read(w);
    QCOMPARE(e.startTime, DecodeLogTime(100));
    QCOMPARE(e.cycleNumber, 42u);
    QCOMPARE(e.deviceNumber, 123456u);
    QCOMPARE(e.machineType, 3);
    QCOMPARE(e.programKind, 2);
    // A result value of 0 counts as ok, and with no event records in the log all three event flags
    // stay off.
    QVERIFY(e.endMarkSeen && e.processEnded && e.resultOk);
    QVERIFY(!e.filterChange && !e.cartridgeChange && !e.serviceKit);

    // Records 177, 178, 189 and 190 end a process too; a non-zero mask is an error.
    for (std::uint8_t type : {RecWater, RecPhase, RecPhaseAlt, RecWaterAlt}) {
        // Each of these types is written alone with the value 0; the test expects it to end the
        // process without setting resultOk.
        RecordWriter r;
        r.value(type, 0);
        QVERIFY2(read(r).processEnded, qPrintable(QString::number(type)));
        QVERIFY(!read(r).resultOk);
    }
    // The alternative result record with value 4 also ends the process, and the test expects it
    // not to count as ok.
    RecordWriter error;
    error.value(RecResultAlt, 4);
    QVERIFY(read(error).processEnded);
    QVERIFY(!read(error).resultOk);
}

// Each row holds a log and what the reader should give for it: the three event flags, the cycle
// number and the machine type.
void TestQuickRead::events_data()
{
    QTest::addColumn<RecordWriter>("log");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("cartridge");
    QTest::addColumn<bool>("kit");
    QTest::addColumn<quint32>("cycle");
    QTest::addColumn<int>("machineType");

    RecordWriter filter;
    filter.value(RecFilterTime, 10);
    filter.value(RecFilterCycle, 5);
    filter.value(RecFilterDevice, 9);
    // The raw record's seventh byte comes back as machineType: 4 here, 9 in the cartridge row and
    // 2 in the service kit row.
    filter.raw(RecFilterVersion, 0, 0, 0, 0, 0, 0, 4);
    QTest::newRow("filter") << filter << true << false << false << 5u << 4;
    RecordWriter cycleOnly;
    cycleOnly.value(RecFilterCycle, 6);
    // Of the three cycle records, only the filter one sets an event flag on its own; all three set
    // cycleNumber.
    QTest::newRow("record 225 alone marks a filter event") << cycleOnly << true << false << false << 6u << 0;
    RecordWriter cartridgeCycle;
    cartridgeCycle.value(RecCartridgeCycle, 7);
    QTest::newRow("record 241 alone marks nothing") << cartridgeCycle << false << false << false << 7u << 0;
    RecordWriter kitCycle;
    kitCycle.value(RecServiceCycle, 8);
    QTest::newRow("record 229 alone marks nothing") << kitCycle << false << false << false << 8u << 0;
    RecordWriter cartridge;
    cartridge.value(RecCartridgeTime, 10);
    cartridge.raw(RecCartridgeVersion, 0, 0, 0, 0, 0, 0, 9);
    QTest::newRow("cartridge, machine type 9") << cartridge << false << true << false << 0u << 9;
    RecordWriter kit;
    kit.value(RecServiceTime, 10);
    kit.raw(RecServiceVersion, 0, 0, 0, 0, 0, 0, 2);
    QTest::newRow("service kit") << kit << false << false << true << 0u << 2;
    RecordWriter both;
    // The device record sets machine type 1 and the filter time record still sets filterChange, so
    // process and event records apply side by side.
    both.value(RecDevice, 1, 1, 1);
    both.value(RecResult, 0);
    both.value(RecFilterTime, 10);
    QTest::newRow("process and filter in one file") << both << true << false << false << 0u << 1;
}

void TestQuickRead::events()
{
    QFETCH(RecordWriter, log);
    QFETCH(bool, filter);
    QFETCH(bool, cartridge);
    QFETCH(bool, kit);
    QFETCH(quint32, cycle);
    QFETCH(int, machineType);
    const sctLogs e = read(log);
    QCOMPARE(e.filterChange, filter);
    QCOMPARE(e.cartridgeChange, cartridge);
    QCOMPARE(e.serviceKit, kit);
    QCOMPARE(e.cycleNumber, cycle);
    // machineType is cast to int to compare it with the int column.
    QCOMPARE(int(e.machineType), machineType);
}

// Result and end mark are written in the reverse order of process(), so the freezing is expected
// whichever of the two comes first; from then on start time, cycle, machine type, program kind and
// ok keep the first process's values.
void TestQuickRead::frozenAfterEndAndResult()
{
    RecordWriter w;
    w.value(RecStart, 100);
    w.value(RecCycle, 1);
    w.value(RecDevice, 11, 1, 0);
    w.value(RecResult, 0);
    w.value(RecEnd, 0);
    // A second process in the same file changes nothing of the first.
    w.value(RecStart, 999);
    w.value(RecCycle, 2);
    w.value(RecDevice, 22, 2, 3);
    w.value(RecResult, 1);
    // Event records still apply.
    w.value(RecFilterDevice, 33);
    const sctLogs e = read(w);
    QCOMPARE(e.startTime, DecodeLogTime(100));
    QCOMPARE(e.cycleNumber, 1u);
    QCOMPARE(e.machineType, 1);
    QCOMPARE(e.programKind, 0);
    QVERIFY(e.resultOk);
    // Only deviceNumber changes after the freeze: the filter device record sets it to 33.
    QCOMPARE(e.deviceNumber, 33u);

    // Without the end mark nothing is frozen.
    RecordWriter open;
    open.value(RecCycle, 1);
    open.value(RecResult, 0);
    open.value(RecCycle, 2);
    // Without an end mark the second cycle record overwrites the first, giving 2.
    QCOMPARE(read(open).cycleNumber, 2u);
}

// Only the three event flags, endMarkSeen, resultOk and machineType are reset, even for a null
// buffer of length 0; a caller reusing an sctLogs must clear any other field itself, since
// cycleNumber keeps its 5.
void TestQuickRead::flagsClearedBeforeRead()
{
    sctLogs e;
    e.filterChange = e.cartridgeChange = e.serviceKit = e.endMarkSeen = e.resultOk = true;
    e.machineType = 7;
    e.cycleNumber = 5;
    readLogSummary(nullptr, 0, e);
    QVERIFY(!e.filterChange && !e.cartridgeChange && !e.serviceKit && !e.endMarkSeen && !e.resultOk);
    QCOMPARE(e.machineType, 0);
    QCOMPARE(e.cycleNumber, 5u); // the other fields keep what they hold
}

// Kinds 0 and 1 map to the same pair as any kind without its own pair (9 here), while kinds 2 and
// 3 each have their own ok and error codes.
void TestQuickRead::resultCodes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("code");
    QTest::newRow("batch ok") << 1 << true << QStringLiteral("OK");
    QTest::newRow("batch error") << 0 << false << QStringLiteral("FEHLER");
    QTest::newRow("test ok") << 2 << true << QStringLiteral("QZ_PRUEF_OK");
    QTest::newRow("test error") << 2 << false << QStringLiteral("QZ_PRUEF_ERR");
    QTest::newRow("service ok") << 3 << true << QStringLiteral("QZ_SERVICE_OK");
    QTest::newRow("service error") << 3 << false << QStringLiteral("QZ_SERVICE_ERR");
    QTest::newRow("other kind") << 9 << true << QStringLiteral("OK");
}

void TestQuickRead::resultCodes()
{
    QFETCH(int, kind);
    QFETCH(bool, ok);
    QFETCH(QString, code);
    // The kind is cast to std::uint8_t, the type processResultCode takes.
    QCOMPARE(processResultCode(std::uint8_t(kind), ok), code);
}

// The moc output is included here because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestQuickRead)
#include "tst_quickread.moc"
