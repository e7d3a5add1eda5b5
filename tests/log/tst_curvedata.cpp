/*
 * Tests CurveSamples, an implicitly shared sample buffer, and the CurveSeries and CurveData built
 * on it. Copies of CurveSamples share one buffer until a write by one of them gives that copy its
 * own buffer. clear on a buffer that is not shared keeps its memory. A CurveSeries collects runs
 * with addSamplePoints(first sample, count, first x, label, colour). It resolves them into points
 * when setSamples supplies the samples, reading temperature or conductivity according to its
 * Value. CurveData holds one series of each kind and passes the samples to both.
 */
#include "curvedata.h"
#include "curvesamples.h"

#include <QTest>

#include <utility>
#include <vector>

namespace {

CurveSample sample(int temperature, int conductivity)
{
    CurveSample s;
    // The casts wrap values outside the field ranges, which is why appendGrows passes i % 256 as
    // the temperature.
    s.temperature = std::uint8_t(temperature);
    s.conductivity = std::uint16_t(conductivity);
    return s;
}

// Samples with temperature i and conductivity `conductivities[i]`.
CurveSamples samplesWith(const std::vector<int> &conductivities)
{
    CurveSamples samples;
    for (size_t i = 0; i < conductivities.size(); ++i)
        samples.append(sample(int(i), conductivities[i]));
    return samples;
}

using Points = std::vector<std::pair<double, double>>;

Points pointsOf(const CurveSeries &series)
{
    Points points;
    for (const CurvePoint &p : series)
        points.emplace_back(p.x, p.y);
    return points;
}

} // namespace

class TestCurveData : public QObject
{
    Q_OBJECT

private slots:
    void copiesShareUntilChanged();
    void clearKeepsMemoryUnlessShared();
    void resizeForOverwriteKeepsTheFront();
    void appendGrows();
    void temperatureSeries();
    void conductivitySkipsMissingValues();
    void runsJoinOnlyWhenTheyContinue();
    void pointsOutsideTheSamplesAreDropped();
    void clearingKeepsTitleAndFlag();
};

void TestCurveData::copiesShareUntilChanged()
{
    CurveSamples a = samplesWith({1, 2, 3});
    const CurveSamples b = a;
    // An equal data pointer means the copy shares the buffer.
    QCOMPARE(b.data(), a.data());
    a.append(sample(9, 9));
    QVERIFY(a.data() != b.data());
    QCOMPARE(a.size(), size_t(4));
    QCOMPARE(b.size(), size_t(3));
    QCOMPARE(b[2].conductivity, 3);

    CurveSamples c = b;
    // Writing through the shared copy gives c its own buffer first, so b keeps its values.
    c.resizeForOverwrite(3)[0] = sample(50, 50);
    QCOMPARE(b[0].temperature, 0);
    QCOMPARE(c[0].temperature, 50);
    QVERIFY(b == samplesWith({1, 2, 3}));
    QVERIFY(c != b);
}

void TestCurveData::clearKeepsMemoryUnlessShared()
{
    CurveSamples a = samplesWith({1, 2, 3});
    const CurveSample *memory = a.data();
    a.clear();
    QVERIFY(a.empty());
    // Clearing the unshared buffer kept its memory, so growing again returns the same pointer.
    QCOMPARE(a.resizeForOverwrite(3), memory);

    const CurveSamples kept = a;
    a.clear();
    QVERIFY(a.empty());
    QCOMPARE(kept.size(), size_t(3));
    QCOMPARE(kept.data(), memory);
    // This time the buffer was shared when a was cleared, so a let go of it. kept still owns the
    // old memory and a gets new memory.
    QVERIFY(a.resizeForOverwrite(3) != memory);
}

void TestCurveData::resizeForOverwriteKeepsTheFront()
{
    CurveSamples a = samplesWith({10, 20, 30});
    // Growing keeps the first three samples, and the pointer returned is to the front of the
    // buffer.
    CurveSample *front = a.resizeForOverwrite(1000);
    QCOMPARE(a.size(), size_t(1000));
    QCOMPARE(front[2].conductivity, 30);
    // Shrinking keeps the first two samples.
    a.resizeForOverwrite(2);
    QVERIFY(a == samplesWith({10, 20}));
    QCOMPARE(std::distance(a.begin(), a.end()), std::ptrdiff_t(2));
}

void TestCurveData::appendGrows()
{
    CurveSamples a;
    QVERIFY(a.empty());
    QCOMPARE(a.begin(), a.end());
    for (int i = 0; i < 1000; ++i)
        a.append(sample(i % 256, i));
    QCOMPARE(a.size(), size_t(1000));
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(a[size_t(i)].conductivity, std::uint16_t(i));
}

void TestCurveData::temperatureSeries()
{
    CurveSeries series(CurveSeries::Value::Temperature);
    QVERIFY(series.isEmpty());
    QCOMPARE(series.begin(), series.end());
    const QString label = QStringLiteral("test");
    // Samples 2 to 4 at x 0 to 2 give the points (0,2), (1,3), (2,4). The next run, samples 7 and
    // 8 at x 3, gives (3,7) and (4,8).
    series.addSamplePoints(2, 3, 0, label, 0);
    series.addSamplePoints(7, 2, 3, QStringLiteral("other"), 0xff0000ffu);
    series.setSamples(samplesWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(series.size(), size_t(5));
    QVERIFY(pointsOf(series) == (Points{{0, 2}, {1, 3}, {2, 4}, {3, 7}, {4, 8}}));
    const std::vector<CurvePoint> points(series.begin(), series.end());
    QCOMPARE(points[2].label, QStringLiteral("test"));
    QCOMPARE(points[2].colour, 0u);
    QCOMPARE(points[3].label, QStringLiteral("other"));
    QCOMPARE(points[3].colour, 0xff0000ffu);
}

void TestCurveData::conductivitySkipsMissingValues()
{
    CurveSeries series(CurveSeries::Value::Conductivity);
    // x still advances over zero conductivities. Samples 1 and 4 have values 5 and 7 and lie at x
    // 11 and 14.
    series.addSamplePoints(0, 6, 10, QStringLiteral("test"), 0);
    series.setSamples(samplesWith({0, 5, 0, 0, 7, 0}));
    QVERIFY(pointsOf(series) == (Points{{11, 5}, {14, 7}}));
    QCOMPARE(series.size(), size_t(2));
    QVERIFY(!series.isEmpty());

    series.clear();
    series.addSamplePoints(0, 3, 0, QStringLiteral("test"), 0);
    // With every conductivity zero, no point is made and the series is empty.
    series.setSamples(samplesWith({0, 0, 0}));
    QVERIFY(series.isEmpty());
    QCOMPARE(series.begin(), series.end());
}

void TestCurveData::runsJoinOnlyWhenTheyContinue()
{
    // Whether runs are joined must not show in the points.
    CurveSeries series(CurveSeries::Value::Temperature);
    const QString label = QStringLiteral("test");
    series.addSamplePoints(0, 2, 0, label, 0);
    series.addSamplePoints(2, 2, 2, label, 0); // continues
    series.addSamplePoints(5, 1, 4, label, 0); // skips a sample
    series.addSamplePoints(6, 1, 6, label, 0); // skips an x
    series.addSamplePoints(7, 0, 7, label, 0); // empty
    series.setSamples(samplesWith({0, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(pointsOf(series) == (Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {6, 6}}));
}

void TestCurveData::pointsOutsideTheSamplesAreDropped()
{
    CurveSeries series(CurveSeries::Value::Temperature);
    series.addSamplePoints(0, 2, 0, QStringLiteral("test"), 0);
    // With only 5 samples, this run keeps samples 3 and 4 at x 2 and 3. The run starting at sample
    // 9 is dropped whole.
    series.addSamplePoints(3, 4, 2, QStringLiteral("test"), 0);
    series.addSamplePoints(9, 4, 6, QStringLiteral("test"), 0);
    series.setSamples(samplesWith({0, 0, 0, 0, 0}));
    QVERIFY(pointsOf(series) == (Points{{0, 0}, {1, 1}, {2, 3}, {3, 4}}));
    QCOMPARE(series.size(), size_t(4));
}

void TestCurveData::clearingKeepsTitleAndFlag()
{
    CurveData chart;
    // By default only the temperature series is active.
    QVERIFY(chart.temperature().isActive());
    QVERIFY(!chart.conductivity().isActive());
    QCOMPARE(chart.series(CurveData::Conductivity).value(), CurveSeries::Value::Conductivity);
    chart.conductivity().setActive(true);
    chart.conductivity().title = QStringLiteral("Leitwert");
    const CurveSamples samples = samplesWith({4, 5});
    chart.temperature().addSamplePoints(0, 2, 0, QStringLiteral("test"), 0);
    chart.conductivity().addSamplePoints(0, 2, 0, QStringLiteral("test"), 0);
    chart.setSamples(samples);
    QCOMPARE(chart.conductivity().size(), size_t(2));

    // The copy keeps its points after the original is cleared.
    const CurveData copy = chart;
    chart.clearPoints();
    QVERIFY(chart.temperature().isEmpty());
    QVERIFY(chart.conductivity().isEmpty());
    QVERIFY(chart.conductivity().isActive());
    QCOMPARE(chart.conductivity().title, QStringLiteral("Leitwert"));
    QVERIFY(pointsOf(copy.conductivity()) == (Points{{0, 4}, {1, 5}}));
}

QTEST_GUILESS_MAIN(TestCurveData)
#include "tst_curvedata.moc"
