/*
 * Checks the cleaning and disinfection durations that the cycle evaluation derives from a log's
 * samples. durations writes a log with RecordWriter: a version record with firmware version and
 * sampling code, an optional unlock record, then one sample record per sample. It reads the log
 * back with ReadLogData and compares the minutes stored in sctLogInfo. stretchesMatchSingleSteps
 * feeds the same samples to three CycleEvaluation objects. One is fed a sample at a time with
 * step, one a pointer range with run, and one a range plus a precomputed SampleRange. After every
 * stretch they must agree on state, counter and minutes.
 */
#include "cycleevaluation.h"
#include "logformat.h"
#include "logreader.h"
#include "recordwriter.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

using LogGen::RecordWriter;
using namespace LogFormat;

namespace {

// A curve as runs of (temperature, phase gate, count) samples.
struct Run
{
    int temperature;
    int gate;
    int count;
};
using Curve = std::vector<Run>;

} // namespace

// Registering Curve lets it serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Curve)

class TestCycleEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void durations_data();
    void durations();
    void stretchesMatchSingleSteps_data();
    void stretchesMatchSingleSteps();
};

void TestCycleEvaluation::durations_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("samplingCode");
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<int>("cleaning");
    QTest::addColumn<int>("disinfection");

    // 1230 counted samples of cleaning: 20 minutes at 60 per minute, 102 at 12.
    const Curve cleaning1230 = {{20, 20, 5}, {52, 20, 1}, {55, 20, 1230}, {47, 20, 1}, {30, 20, 1}};
    // Sampling code 0 means 60 samples per minute and code 1 means 12.
    QTest::newRow("1230 samples at 60/min") << 221 << 0 << cleaning1230 << false << 20 << 0;
    QTest::newRow("1230 samples at 12/min") << 221 << 1 << cleaning1230 << false << 102 << 0;
    // The sample that ends cleaning counts when it is at least 50 °C.
    QTest::newRow("ending sample counted at 50 °C")
        << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 1199}, {50, 9, 1}, {30, 20, 1}} << false << 20 << 0;
    QTest::newRow("ending sample not counted below 50 °C")
        << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 1199}, {49, 9, 1}, {30, 20, 1}} << false << 19 << 0;
    QTest::newRow("48 °C does not end cleaning")
        << 221 << 0 << Curve{{52, 20, 1}, {48, 20, 600}, {47, 20, 1}, {30, 20, 1}} << false << 0 << 0;
    QTest::newRow("51 °C does not start cleaning") << 221 << 0 << Curve{{51, 20, 2000}, {30, 20, 5}} << false << 0
                                                   << 0;
    // Even with an unlock record, cleaning that never ends stores no duration.
    QTest::newRow("cleaning never ends") << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 5000}} << true << 0 << 0;
    QTest::newRow("ends in state 2: duration not stored")
        << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 1200}, {40, 20, 1}} << true << 0 << 0;

    // Disinfection: states 3 to 6. The sample of exactly 75 °C starts heating
    // (not counted), counting runs through heating and disinfection.
    const Curve full = {{52, 20, 1},  {55, 20, 600}, {40, 20, 1}, {60, 20, 1}, {75, 20, 1},
                        {85, 20, 119}, {86, 20, 1},  {90, 20, 299}, {75, 20, 1}, {70, 20, 1}};
    // 600 cleaning samples at 60 per minute give 10 minutes.
    QTest::newRow("full cycle") << 221 << 0 << full << false << 10 << 7;
    QTest::newRow("85 °C does not start disinfection")
        << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 600}, {40, 20, 1}, {60, 20, 1}, {75, 20, 1}, {85, 20, 900}}
        << true << 10 << 0;
    QTest::newRow("74 °C does not start heating")
        << 221 << 0 << Curve{{52, 20, 1}, {55, 20, 600}, {40, 20, 1}, {74, 20, 900}, {90, 20, 1}} << true << 10
        << 0;
    QTest::newRow("76 °C does not end disinfection")
        << 221 << 0
        << Curve{{52, 20, 1}, {55, 20, 600}, {40, 20, 1}, {60, 20, 1}, {75, 20, 1}, {86, 20, 600}, {76, 20, 5}}
        << false << 10 << 0;
    // Ending during disinfection: only a door-unlock record stores the count.
    const Curve endsHot = {{52, 20, 1}, {55, 20, 600}, {40, 20, 1}, {60, 20, 1}, {75, 20, 1}, {86, 20, 660}};
    // 660 samples at 86 °C are 11 minutes, but they are stored only when the log also has an
    // unlock record.
    QTest::newRow("ends in disinfection without unlock") << 221 << 0 << endsHot << false << 10 << 0;
    QTest::newRow("ends in disinfection with unlock") << 221 << 0 << endsHot << true << 10 << 11;
    const Curve endsState6 = {{52, 20, 1}, {55, 20, 600}, {40, 20, 1}, {60, 20, 1}, {75, 20, 1}, {86, 20, 659}, {70, 20, 1}};
    // 659 samples at 86 °C plus the 70 °C sample that ends disinfection count 660, which is 11
    // minutes.
    QTest::newRow("ends in state 6 with unlock") << 221 << 0 << endsState6 << true << 10 << 11;
    // Durations are 8-bit: 300 minutes are stored as 44.
    QTest::newRow("quotient modulo 256") << 221 << 1 << Curve{{52, 20, 1}, {55, 20, 3600}, {40, 20, 1}, {30, 20, 1}}
                                         << false << 44 << 0;
    // Firmware 222 and later: no evaluation at all.
    QTest::newRow("firmware 222") << 222 << 0 << full << true << 0 << 0;
}

void TestCycleEvaluation::durations()
{
    QFETCH(int, version);
    QFETCH(int, samplingCode);
    QFETCH(Curve, curve);
    QFETCH(bool, unlock);
    QFETCH(int, cleaning);
    QFETCH(int, disinfection);

    RecordWriter w;
    // The version goes into the first two bytes, low byte first. Four zero bytes follow, then the
    // sampling code as the seventh byte.
    w.raw(RecVersion, std::uint8_t(version & 0xff), std::uint8_t(version >> 8), 0, 0, 0, 0,
          std::uint8_t(samplingCode));
    if (unlock)
        w.value(RecUnlock, 1); // anywhere in the file
    for (const Run &run : curve) {
        for (int i = 0; i < run.count; ++i)
            w.raw(RecSample, std::uint8_t(run.temperature), 0, 0, std::uint8_t(run.gate));
    }
    sctLogInfo info;
    CurveSamples samples;
    ReadLogData(w.data(), "c.blg", info, samples, nullptr);
    QCOMPARE(int(info.cleaningMinutes), cleaning);
    QCOMPARE(int(info.disinfectionMinutes), disinfection);
}

void TestCycleEvaluation::stretchesMatchSingleSteps_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<int>("stretch");

    // Every threshold of the evaluation, crossed inside stretches of several
    // lengths, so that a stretch passed over at once must end where single
    // steps end.
    const Curve full = {{20, 20, 40}, {52, 20, 1},  {55, 20, 70}, {49, 20, 3},  {48, 20, 2}, {50, 9, 1},
                        {40, 20, 5},  {74, 20, 30}, {75, 20, 1},  {80, 20, 40}, {85, 20, 7}, {86, 20, 1},
                        {90, 20, 90}, {76, 20, 20}, {75, 20, 1},  {70, 20, 40}, {95, 5, 30}};
    // Gate 10 for 40 samples leaves cleaning running. The single gate-9 sample is the one that
    // ends it.
    const Curve gateEnds = {{52, 20, 1}, {60, 20, 33}, {60, 10, 40}, {60, 9, 1}, {60, 20, 50}};
    // The lengths 31, 32 and 33 sit on both sides of 32, and 1 makes the range runs as
    // fine-grained as single steps.
    for (int stretch : {1, 5, 31, 32, 33, 100}) {
        QTest::addRow("full cycle, stretches of %d", stretch) << full << stretch;
        QTest::addRow("gate ends cleaning, stretches of %d", stretch) << gateEnds << stretch;
    }
    // Samples drawn from the values around the thresholds.
    QRandomGenerator random(4711);
    const int temperatures[] = {0, 30, 47, 48, 49, 50, 51, 52, 53, 74, 75, 76, 84, 85, 86, 90, 255};
    const int gates[] = {0, 9, 10, 11, 20, 255};
    for (int c = 0; c < 20; ++c) {
        Curve curve;
        for (int r = 0; r < 60; ++r) {
            curve.push_back({temperatures[random.bounded(int(std::size(temperatures)))],
                             gates[random.bounded(int(std::size(gates)))], 1 + random.bounded(40)});
        }
        // Each drawn curve also draws its own stretch length, from 1 to 64.
        QTest::addRow("drawn curve %d", c) << curve << 1 + random.bounded(64);
    }
}

void TestCycleEvaluation::stretchesMatchSingleSteps()
{
    QFETCH(Curve, curve);
    QFETCH(int, stretch);
    std::vector<CurveSample> samples;
    for (const Run &run : curve) {
        for (int i = 0; i < run.count; ++i) {
            CurveSample s;
            s.temperature = std::uint8_t(run.temperature);
            s.phaseGate = std::uint8_t(run.gate);
            samples.push_back(s);
        }
    }

    CycleEvaluation steps;
    sctLogInfo stepInfo;
    CycleEvaluation scans;
    sctLogInfo scanInfo;
    CycleEvaluation ranges;
    sctLogInfo rangeInfo;
    for (size_t begin = 0; begin < samples.size(); begin += size_t(stretch)) {
        const size_t end = std::min(samples.size(), begin + size_t(stretch));
        // The start values 255, 0 and 255 are the identities for min temperature, max temperature
        // and min gate over 8-bit values, and the loop narrows them to the stretch.
        CycleEvaluation::SampleRange range{255, 0, 255};
        for (size_t i = begin; i < end; ++i) {
            // The same value 60 is passed to all three evaluations, so their minutes are
            // comparable.
            steps.step(samples[i].temperature, samples[i].phaseGate, 60, stepInfo);
            range.minTemperature = std::min(range.minTemperature, samples[i].temperature);
            range.maxTemperature = std::max(range.maxTemperature, samples[i].temperature);
            range.minPhaseGate = std::min(range.minPhaseGate, samples[i].phaseGate);
        }
        scans.run(samples.data() + begin, samples.data() + end, 60, scanInfo);
        ranges.run(samples.data() + begin, samples.data() + end, range, 60, rangeInfo);
        // State and counter are compared after every stretch, not only at the end, so a range run
        // that stops a threshold too early or too late shows up at once.
        for (const CycleEvaluation *e : {&scans, &ranges}) {
            QCOMPARE(e->state(), steps.state());
            QCOMPARE(e->counter(), steps.counter());
        }
        QCOMPARE(scanInfo.cleaningMinutes, stepInfo.cleaningMinutes);
        QCOMPARE(scanInfo.disinfectionMinutes, stepInfo.disinfectionMinutes);
        QCOMPARE(rangeInfo.cleaningMinutes, stepInfo.cleaningMinutes);
        QCOMPARE(rangeInfo.disinfectionMinutes, stepInfo.disinfectionMinutes);
    }
    // The full cycle has to get through every state.
    if (QByteArray(QTest::currentDataTag()).startsWith("full cycle"))
        QCOMPARE(steps.state(), CycleEvaluation::Done);
}

QTEST_GUILESS_MAIN(TestCycleEvaluation)
#include "tst_cycleevaluation.moc"
