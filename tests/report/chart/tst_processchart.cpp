/*
 * Checks the process chart against the chart engine it builds: the default axes, the two series,
 * the SVG picture and its visible texts, titles set directly or through the translated setter, and
 * the curves of a generated log once the log reader has parsed it. Each slot builds its own
 * ProcessChart, so no state carries over between rows. The curve test needs its calls in order:
 * the log is generated, read into samples and curve data, passed to setCurves and checked, and
 * only then does clearCurves reset the series and the time axis.
 */
#include "loggen.h"
#include "logreader.h"
#include "processchart.h"
#include "svgtext.h"

#include <QSvgRenderer>
#include <QTest>
#include <optional>

using Axis = ChartEngine::Axis;
using GridStyle = ChartEngine::GridStyle;
using SeriesKind = ChartEngine::SeriesKind;

// Registers the two engine enums with the meta-type system, which QTest::addColumn and QFETCH need
// before they can hold them as data columns.
Q_DECLARE_METATYPE(ChartEngine::Axis)
Q_DECLARE_METATYPE(ChartEngine::GridStyle)

namespace {

// Takes the list by value and sorts the copy, so visible texts compare without depending on their
// order, while duplicates such as the two "0" labels still count.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The main window's process chart on the chart engine: its axes, series and
// titles, and the curves of a log read by the log reader.
class TestProcessChart : public QObject
{
    Q_OBJECT

private slots:
    void axesOfTheForm_data();
    void axesOfTheForm();
    void seriesOfTheForm();
    void pictureOfTheForm();
    void titles_data();
    void titles();
    void curvesOfALog_data();
    void curvesOfALog();
};

void TestProcessChart::axesOfTheForm_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment");
    QTest::addColumn<bool>("fitMaximum");
    QTest::addColumn<bool>("labelsVisible");
    QTest::addColumn<GridStyle>("grid");
    QTest::addColumn<int>("gridEvery");
    QTest::addColumn<QString>("title");

    QTest::newRow("left") << Axis::Left << 0.0 << 110.0 << 50.0 << false << true << GridStyle::Solid << 1
                          << QStringLiteral("Temperatur [°C]");
    QTest::newRow("right") << Axis::Right << 0.0 << 10000.0 << 2000.0 << false << true << GridStyle::Dotted
                           << 2 << QStringLiteral("Leitwert [µS/cm]");
    // Bottom axis: increment 0 with fitMaximum set and labels hidden. Its range still starts as 0
    // to 1, the same range clearCurves restores in curvesOfALog.
    QTest::newRow("bottom") << Axis::Bottom << 0.0 << 1.0 << 0.0 << true << false << GridStyle::None << 1
                            << QStringLiteral("Zeit [Min.]");
}

void TestProcessChart::axesOfTheForm()
{
    QFETCH(Axis, axis);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(bool, fitMaximum);
    QFETCH(bool, labelsVisible);
    QFETCH(GridStyle, grid);
    QFETCH(int, gridEvery);
    QFETCH(QString, title);

    const ProcessChart chart;
    const ChartEngine::AxisSettings settings = chart.engine().axis(axis);
    QCOMPARE(settings.minimum, minimum);
    QCOMPARE(settings.maximum, maximum);
    QCOMPARE(settings.increment, increment);
    QCOMPARE(settings.fitMaximum, fitMaximum);
    QCOMPARE(settings.labelsVisible, labelsVisible);
    QCOMPARE(settings.grid, grid);
    QCOMPARE(settings.gridEvery, gridEvery);
    QCOMPARE(settings.title, title);
    // On a chart without curves, axisRange must equal the configured minimum and maximum.
    QCOMPARE(chart.engine().axisRange(axis), std::make_pair(minimum, maximum));
}

void TestProcessChart::seriesOfTheForm()
{
    const ProcessChart chart;
    const ChartEngine &engine = chart.engine();
    // The engine reports 186 pixels high, while the rendered picture checked in pictureOfTheForm
    // has a default size of 450 by 150. Both values are pinned down separately.
    QCOMPARE(engine.size(), QSize(450, 186));
    QCOMPARE(engine.seriesCount(), 2);

    QCOMPARE(engine.seriesKind(ProcessChart::TemperatureSeries), SeriesKind::FastLine);
    QCOMPARE(engine.seriesAxis(ProcessChart::TemperatureSeries), Axis::Left);
    QCOMPARE(engine.seriesColour(ProcessChart::TemperatureSeries), QColor(Qt::black));
    QVERIFY(engine.isSeriesActive(ProcessChart::TemperatureSeries));

    QCOMPARE(engine.seriesKind(ProcessChart::ConductivitySeries), SeriesKind::Line);
    QCOMPARE(engine.seriesAxis(ProcessChart::ConductivitySeries), Axis::Right);
    QCOMPARE(engine.seriesColour(ProcessChart::ConductivitySeries), QColor(Qt::black));
    QVERIFY(!engine.seriesPointsVisible(ProcessChart::ConductivitySeries));
    // Unlike the temperature series, the conductivity series starts inactive. curvesOfALog shows
    // that only a log with conductivity makes it active.
    QVERIFY(!engine.isSeriesActive(ProcessChart::ConductivitySeries));
}

void TestProcessChart::pictureOfTheForm()
{
    const ProcessChart chart;
    const QByteArray svg = chart.picture();
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The expected labels follow from the axis data. The left axis runs from 0 to 110 by 50,
    // giving 0, 50 and 100. The right axis runs from 0 to 10000 by 2000, giving six labels, so "0"
    // appears twice.
    QCOMPARE(renderer.defaultSize(), QSize(450, 150));

    // The three titles, the labels of both value axes, and none along the
    // time axis.
    QCOMPARE(sorted(readSvg(svg).visibleTexts()),
             sorted({u"Temperatur [°C]"_qs, u"Leitwert [µS/cm]"_qs, u"Zeit [Min.]"_qs, u"0"_qs, u"50"_qs,
                     u"100"_qs, u"0"_qs, u"2000"_qs, u"4000"_qs, u"6000"_qs, u"8000"_qs, u"10000"_qs}));
}

void TestProcessChart::titles_data()
{
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("shown");

    // The direct setters keep the text exactly, trailing spaces included, and add no unit.
    QTest::newRow("set one by one") << false
                                    << QStringList{u"Temperatur [°C]  "_qs, u"Leitwert"_qs, u"Zeit"_qs}
                                    << QStringList{u"Temperatur [°C]  "_qs, u"Leitwert"_qs, u"Zeit"_qs};
    // setTranslatedTitles appends the units, so the time title ends in "[min]", not the "[Min.]"
    // of the default title.
    QTest::newRow("after a switch to German")
        << true << QStringList{u"Temperatur"_qs, u"Leitwert"_qs, u"Zeit"_qs}
        << QStringList{u"Temperatur [°C]"_qs, u"Leitwert [µS/cm]"_qs, u"Zeit [min]"_qs};
    QTest::newRow("after a switch to English")
        << true << QStringList{u"Temperature"_qs, u"Conductivity"_qs, u"Time"_qs}
        << QStringList{u"Temperature [°C]"_qs, u"Conductivity [µS/cm]"_qs, u"Time [min]"_qs};
}

void TestProcessChart::titles()
{
    QFETCH(bool, translated);
    QFETCH(QStringList, given);
    QFETCH(QStringList, shown);

    ProcessChart chart;
    if (translated) {
        chart.setTranslatedTitles(given.at(0), given.at(1), given.at(2));
    } else {
        chart.setTemperatureTitle(given.at(0));
        chart.setConductivityTitle(given.at(1));
        chart.setTimeTitle(given.at(2));
    }
    QCOMPARE(chart.temperatureTitle(), shown.at(0));
    QCOMPARE(chart.conductivityTitle(), shown.at(1));
    QCOMPARE(chart.timeTitle(), shown.at(2));

    const QStringList texts = readSvg(chart.picture()).visibleTexts();
    // Each expected title must appear among the SVG's visible texts, so a title that is stored but
    // not drawn fails. The missing title is printed on failure.
    for (const QString &title : shown)
        QVERIFY2(texts.contains(title), qPrintable(title));
}

void TestProcessChart::curvesOfALog_data()
{
    QTest::addColumn<int>("programKind");
    QTest::addColumn<int>("samplesPerMinute");
    QTest::addColumn<int>("cleaningMinutes");
    QTest::addColumn<int>("points"); // of the temperature curve
    QTest::addColumn<bool>("conductivity");

    // A run of more than two hours fills the chart up to its limit.
    QTest::newRow("cleaning, long") << 1 << 60 << 100 << 7201 << true;
    // The point limit scales with the sample rate. 7201 is 2 × 60 × 60 + 1 at 60 samples per
    // minute, and 1441 is 2 × 60 × 12 + 1 at 12, so the limit is two hours of samples plus one.
    QTest::newRow("cleaning, long, 12 per minute") << 1 << 12 << 100 << 1441 << true;
    // programKind 0 yields a log without conductivity, so the conductivity series must stay
    // inactive and empty.
    QTest::newRow("without conductivity") << 0 << 60 << 100 << 7201 << false;
    // With 25 cleaning minutes the run stays under the limit. -1 makes curvesOfALog expect every
    // sample the reader produced.
    QTest::newRow("short") << 1 << 60 << 25 << -1 << true; // -1: all samples
}

void TestProcessChart::curvesOfALog()
{
    QFETCH(int, programKind);
    QFETCH(int, samplesPerMinute);
    QFETCH(int, cleaningMinutes);
    QFETCH(int, points);
    QFETCH(bool, conductivity);

    LogGen::ProcessPlan plan;
    plan.programKind = std::uint8_t(programKind);
    plan.samplesPerMinute = samplesPerMinute;
    plan.cleaningMinutes = cleaningMinutes;
    sctLogInfo info;
    CurveSamples samples;
    CurveData curves;
    // ReadLogData parses the generated bytes into log info, raw samples and curve data. The
    // samples then serve as the reference for the chart's points.
    ReadLogData(LogGen::makeProcessLog(plan), "curves.blg", info, samples, &curves);
    if (points < 0) {
        points = int(samples.size());
        // The bounds confirm that the short run is neither trivially small nor cut at the two-hour
        // limit.
        QVERIFY(points > 100 && points < 7201);
    }

    ProcessChart chart;
    chart.setCurves(curves);
    const ChartEngine &engine = chart.engine();
    const QList<QPointF> temperature = engine.seriesPoints(ProcessChart::TemperatureSeries);
    QCOMPARE(temperature.size(), points);
    // X values are sample indices. The first point sits at 0 with the first sample's temperature,
    // and the last at points - 1, for example 7200 for the long run.
    QCOMPARE(temperature.first(), QPointF(0, samples[0].temperature));
    QCOMPARE(temperature.last().x(), double(points - 1));
    QCOMPARE(engine.isSeriesActive(ProcessChart::ConductivitySeries), conductivity);
    QCOMPARE(engine.seriesPoints(ProcessChart::ConductivitySeries).isEmpty(), !conductivity);
    // The time axis spans the run.
    QCOMPARE(engine.axisRange(Axis::Bottom), std::make_pair(0.0, double(points - 1)));
    QCOMPARE(QSvgRenderer(chart.picture()).defaultSize(), QSize(450, 150));

    // The next log starts from empty curves.
    chart.clearCurves();
    // After clearCurves the temperature series is empty and the time axis falls back to 0 to 1,
    // the range of a fresh chart.
    QVERIFY(engine.seriesPoints(ProcessChart::TemperatureSeries).isEmpty());
    QCOMPARE(engine.axisRange(Axis::Bottom), std::make_pair(0.0, 1.0));
}

QTEST_MAIN(TestProcessChart)
#include "tst_processchart.moc"
