/*
 * Tests ChartEngine by drawing a chart into a QImage or an SVG picture and checking pixels, sizes
 * and the texts the picture holds. Each test builds a fresh chart, starts from setUpPlainAxes so
 * nothing is drawn but the axis lines, and turns on only what it checks. Pixel checks go through
 * small colour tests and shareAlong, which measures how much of a row or column matches; positions
 * come from the chart's own plotArea and mapToPosition, so the checks follow whatever layout the
 * engine picks. SVG checks go through readSvg and compare visible texts, counts of elements or
 * stroke colours.
 */
#include "chartengine.h"
#include "curvedata.h"
#include "svgtext.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

using Axis = ChartEngine::Axis;
using GridStyle = ChartEngine::GridStyle;
using SeriesKind = ChartEngine::SeriesKind;

Q_DECLARE_METATYPE(ChartEngine::Axis)
Q_DECLARE_METATYPE(ChartEngine::GridStyle)
Q_DECLARE_METATYPE(ChartEngine::SeriesKind)

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Labels are off unless asked for; grid, title and fitMaximum keep the AxisSettings defaults.
ChartEngine::AxisSettings axisSettings(double minimum, double maximum, double increment, bool labels = false)
{
    ChartEngine::AxisSettings s;
    s.minimum = minimum;
    s.maximum = maximum;
    s.increment = increment;
    s.labelsVisible = labels;
    return s;
}

// Left 0..100, right 0..1000, bottom 0..100; no labels, grids or titles, so
// that a test sees only what it switches on.
void setUpPlainAxes(ChartEngine &chart)
{
    chart.setAxis(Axis::Left, axisSettings(0, 100, 20));
    chart.setAxis(Axis::Right, axisSettings(0, 1000, 200));
    // Increment 0 on the bottom axis, as used here for an axis with no steps between its ends.
    chart.setAxis(Axis::Bottom, axisSettings(0, 100, 0));
}

QImage renderImage(const ChartEngine &chart, bool antialiased = false)
{
    // The image has the chart's own size and a white background; the chart is drawn into the full
    // rectangle, so chart and image coordinates match pixel for pixel.
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiasing is off by default so lines come out in their pure colours for the strict colour
    // tests below.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    chart.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart.size())));
    return image;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}
bool isBlue(QRgb p)
{
    return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
}
bool isGrey(QRgb p)
{
    // Red between 60 and 235 with green and blue within 8 of it: neither white nor black, e.g.
    // (160, 160, 160) passes, (250, 250, 250) and (20, 20, 20) do not.
    return qRed(p) < 235 && qRed(p) > 60 && qAbs(qRed(p) - qGreen(p)) < 8 && qAbs(qRed(p) - qBlue(p)) < 8;
}
bool isDark(QRgb p)
{
    return qGray(p) < 100;
}
// Any trace of ink, as antialiased drawing leaves it.
bool isInk(QRgb p)
{
    return qGray(p) < 200;
}
bool isReddish(QRgb p)
{
    // Catches red mixed with white by antialiasing: (255, 128, 128) passes since 255 exceeds 128 +
    // 40.
    return qRed(p) > qGreen(p) + 40 && qRed(p) > qBlue(p) + 40;
}

// The largest share of pixels matching `match` on one of the three pixel
// lines nearest to `at`, running along [from, to): rows for a horizontal
// line, columns for a vertical one.
double shareAlong(const QImage &image, bool horizontal, double at, double from, double to,
                  const std::function<bool(QRgb)> &match)
{
    double best = 0;
    // Tries the pixel lines either side of the rounded position as well, e.g. at = 100.4 checks
    // 99, 100 and 101, since a line may fall one pixel off.
    for (int line = int(std::lround(at)) - 1; line <= int(std::lround(at)) + 1; ++line) {
        int hits = 0;
        int total = 0;
        // Runs from ceil(from) up to but not including int(to); pixels outside the image count as
        // misses.
        for (int i = int(std::ceil(from)); i < int(to); ++i, ++total) {
            const QPoint p = horizontal ? QPoint(i, line) : QPoint(line, i);
            if (image.valid(p) && match(image.pixel(p)))
                ++hits;
        }
        // An empty run gives no share, so a range shorter than a pixel returns 0.
        if (total > 0)
            best = std::max(best, double(hits) / total);
    }
    return best;
}

int countPixels(const QImage &image, const std::function<bool(QRgb)> &match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

QStringList sorted(QStringList list)
{
    // Takes its list by value and returns it sorted, so label comparisons ignore drawing order.
    list.sort();
    return list;
}

} // namespace

// Draws axes, grids, titles and line series through Qt Charts into an SVG
// picture or a painter, offscreen.
class TestChartEngine : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsSvgOfTheTargetSize_data();
    void pictureIsSvgOfTheTargetSize();
    void axisRange_data();
    void axisRange();
    void labelsFollowTheIncrement_data();
    void labelsFollowTheIncrement();
    void gridLines_data();
    void gridLines();
    void onlyActiveSeriesAreDrawn_data();
    void onlyActiveSeriesAreDrawn();
    void markersAtEveryPoint_data();
    void markersAtEveryPoint();
    void curveCoversTheSamePixelsAsAllItsPoints_data();
    void curveCoversTheSamePixelsAsAllItsPoints();
    void fillFromCurveSeries();
    void emptyChartStillDrawsItsAxes();
    void titlesAreDrawnAsGiven_data();
    void titlesAreDrawnAsGiven();
    void textUsesAnInstalledFamily_data();
    void textUsesAnInstalledFamily();
    void layoutNeedsNoEventLoop_data();
    void layoutNeedsNoEventLoop();
};

void TestChartEngine::pictureIsSvgOfTheTargetSize_data()
{
    QTest::addColumn<QSize>("chartSize");
    QTest::addColumn<int>("targetHeight");

    QTest::newRow("squeezed") << QSize(450, 186) << 150;
    QTest::newRow("as laid out") << QSize(450, 186) << 186;
    QTest::newRow("stretched") << QSize(300, 120) << 200;
}

void TestChartEngine::pictureIsSvgOfTheTargetSize()
{
    QFETCH(QSize, chartSize);
    QFETCH(int, targetHeight);

    ChartEngine chart(chartSize);
    setUpPlainAxes(chart);
    // The picture is made at the target height while the chart keeps its own layout size.
    const QByteArray svg = chart.picture(targetHeight);

    const SvgDocument doc = readSvg(svg);
    QVERIFY(doc.wellFormed);
    // Only the height changes; the width stays that of the chart.
    QCOMPARE(doc.width, QString::number(chartSize.width()));
    QCOMPARE(doc.height, QString::number(targetHeight));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(chartSize.width(), targetHeight));
    QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, chartSize.width(), targetHeight));

    // The whole chart is scaled into the picture, not cut off: the bottom
    // axis line lies where the height ratio puts it.
    QImage image(chartSize.width(), targetHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    const QRectF plot = chart.plotArea();
    // For 450 by 186 squeezed to 150, scale is about 0.81, so the bottom axis line drawn at y 170
    // lands near row 137.
    const double scale = double(targetHeight) / chartSize.height();
    QVERIFY(shareAlong(image, true, plot.bottom() * scale, plot.left() + 2, plot.right() - 2, isInk) > 0.9);
    // No grid is set, so a row through the middle of the plot holds almost no ink.
    QVERIFY(shareAlong(image, true, plot.center().y() * scale, plot.left() + 2, plot.right() - 2, isInk) <
            0.1);
}

void TestChartEngine::axisRange_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("fitMaximum");
    QTest::addColumn<Axis>("seriesAxis");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("active");
    QTest::addColumn<double>("expectedMinimum");
    QTest::addColumn<double>("expectedMaximum");

    // The largest x is 7200 and the largest y is 500.
    const QList<QPointF> run = {{0, 40}, {3600, 500}, {7200, 20}};
    QTest::newRow("fixed") << Axis::Left << 0.0 << 110.0 << false << Axis::Left << QList<QPointF>() << true
                           << 0.0 << 110.0;
    QTest::newRow("fixed ignores points")
        << Axis::Left << 0.0 << 110.0 << false << Axis::Left << run << true << 0.0 << 110.0;
    // A fitted bottom axis takes its maximum from the largest x of active series, whatever axis
    // they belong to.
    QTest::newRow("bottom fits the points")
        << Axis::Bottom << 0.0 << 1.0 << true << Axis::Left << run << true << 0.0 << 7200.0;
    // With no points the set maximum stays.
    QTest::newRow("fitted without points keeps its maximum")
        << Axis::Bottom << 0.0 << 60.0 << true << Axis::Left << QList<QPointF>() << true << 0.0 << 60.0;
    QTest::newRow("inactive series do not count")
        << Axis::Bottom << 0.0 << 1.0 << true << Axis::Left << run << false << 0.0 << 1.0;
    // All points lie below the minimum of 8000, so nothing is fitted and 9000 stays.
    QTest::newRow("points not above the minimum")
        << Axis::Bottom << 8000.0 << 9000.0 << true << Axis::Left << run << true << 8000.0 << 9000.0;
    // A fitted vertical axis takes the largest y only of series on that axis: 500 here, while the
    // series on the right leaves the left axis at 10.
    QTest::newRow("vertical fit takes its own series")
        << Axis::Right << 0.0 << 10.0 << true << Axis::Right << run << true << 0.0 << 500.0;
    QTest::newRow("vertical fit ignores other series")
        << Axis::Left << 0.0 << 10.0 << true << Axis::Right << run << true << 0.0 << 10.0;
    // Minimum equal to maximum is widened by one, to 5 and 6.
    QTest::newRow("empty range is widened")
        << Axis::Left << 5.0 << 5.0 << false << Axis::Left << QList<QPointF>() << true << 5.0 << 6.0;
}

void TestChartEngine::axisRange()
{
    QFETCH(Axis, axis);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, fitMaximum);
    QFETCH(Axis, seriesAxis);
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, active);
    QFETCH(double, expectedMinimum);
    QFETCH(double, expectedMaximum);

    ChartEngine chart;
    setUpPlainAxes(chart);
    // Increment 0 so no step labels interfere; labels stay off.
    ChartEngine::AxisSettings settings = axisSettings(minimum, maximum, 0);
    settings.fitMaximum = fitMaximum;
    chart.setAxis(axis, settings);
    const int series = chart.addSeries(SeriesKind::FastLine, seriesAxis, Red);
    chart.setSeriesPoints(series, points);
    chart.setSeriesActive(series, active);

    QCOMPARE(chart.axisRange(axis), std::make_pair(expectedMinimum, expectedMaximum));

    // The drawn axis spans the plot area with exactly this range.
    const QRectF plot = chart.plotArea();
    QVERIFY(plot.width() > 200 && plot.height() > 80);
    if (axis == Axis::Bottom) {
        // The left axis is passed only to map a point; its x gives the bottom axis position, and
        // the range ends must lie exactly on the plot's left and right edges.
        QCOMPARE(chart.mapToPosition({expectedMinimum, 0}, Axis::Left).x(), plot.left());
        QCOMPARE(chart.mapToPosition({expectedMaximum, 0}, Axis::Left).x(), plot.right());
    } else {
        // Vertical axes grow upward: the minimum sits on the plot's bottom edge and the maximum on
        // its top.
        QCOMPARE(chart.mapToPosition({0, expectedMinimum}, axis).y(), plot.bottom());
        QCOMPARE(chart.mapToPosition({0, expectedMaximum}, axis).y(), plot.top());
    }
}

void TestChartEngine::labelsFollowTheIncrement_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment");
    QTest::addColumn<bool>("labelsVisible");
    QTest::addColumn<QStringList>("labels");

    // Labels run from the minimum by the increment up to the maximum: 110 by 50 gives 0, 50 and
    // 100, with no label at 110.
    QTest::newRow("left by fifty") << Axis::Left << 0.0 << 110.0 << 50.0 << true
                                   << QStringList{u"0"_qs, u"50"_qs, u"100"_qs};
    QTest::newRow("right by two thousand")
        << Axis::Right << 0.0 << 10000.0 << 2000.0 << true
        << QStringList{u"0"_qs, u"2000"_qs, u"4000"_qs, u"6000"_qs, u"8000"_qs, u"10000"_qs};
    // Starting at 10, 45 gives 10, 20, 30 and 40.
    QTest::newRow("counted from the minimum")
        << Axis::Left << 10.0 << 45.0 << 10.0 << true << QStringList{u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs};
    // A fractional increment shows two decimals on every label, the whole numbers included.
    QTest::newRow("fractional increment")
        << Axis::Right << 0.0 << 1.0 << 0.25 << true
        << QStringList{u"0.00"_qs, u"0.25"_qs, u"0.50"_qs, u"0.75"_qs, u"1.00"_qs};
    QTest::newRow("bottom by ten") << Axis::Bottom << 0.0 << 30.0 << 10.0 << true
                                   << QStringList{u"0"_qs, u"10"_qs, u"20"_qs, u"30"_qs};
    QTest::newRow("no increment, labels at the ends")
        << Axis::Bottom << 0.0 << 7200.0 << 0.0 << true << QStringList{u"0"_qs, u"7200"_qs};
    // An increment of 1 over 10000 is treated like no increment: labels only at both ends.
    QTest::newRow("mistaken increment, labels at the ends")
        << Axis::Left << 0.0 << 10000.0 << 1.0 << true << QStringList{u"0"_qs, u"10000"_qs};
    QTest::newRow("hidden") << Axis::Left << 0.0 << 110.0 << 50.0 << false << QStringList();
    QTest::newRow("hidden on the bottom") << Axis::Bottom << 0.0 << 7200.0 << 0.0 << false << QStringList();
}

void TestChartEngine::labelsFollowTheIncrement()
{
    QFETCH(Axis, axis);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(bool, labelsVisible);
    QFETCH(QStringList, labels);

    ChartEngine chart;
    setUpPlainAxes(chart);
    chart.setAxis(axis, axisSettings(minimum, maximum, increment, labelsVisible));

    // setUpPlainAxes shows no other texts, so the picture's visible texts must be exactly the
    // expected labels.
    QCOMPARE(sorted(readSvg(chart.picture(150)).visibleTexts()), sorted(labels));

    // Hidden labels leave their room to the plot.
    if (!labelsVisible) {
        ChartEngine shown;
        setUpPlainAxes(shown);
        shown.setAxis(axis, axisSettings(minimum, maximum, increment, true));
        if (axis == Axis::Bottom)
            QVERIFY(chart.plotArea().bottom() > shown.plotArea().bottom() + 5);
        else
            QVERIFY(chart.plotArea().left() < shown.plotArea().left() - 5);
    }
}

void TestChartEngine::gridLines_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("increment");
    QTest::addColumn<GridStyle>("style");
    QTest::addColumn<int>("every");
    QTest::addColumn<QList<double>>("withLine");
    QTest::addColumn<QList<double>>("withoutLine");

    // Every label from 50 gets a line; halfway values 25 and 75 must have none.
    QTest::newRow("solid at every label") << Axis::Left << 110.0 << 50.0 << GridStyle::Solid << 1
                                          << QList<double>{50, 100} << QList<double>{25, 75};
    // With gridEvery 2 the lines fall on 4000 and 8000, every second step from the minimum, and
    // not on 2000 or 6000.
    QTest::newRow("dotted at every second label")
        << Axis::Right << 10000.0 << 2000.0 << GridStyle::Dotted << 2 << QList<double>{4000, 8000}
        << QList<double>{2000, 6000};
    // Every third step of 10 gives lines at 30 and 60 only.
    QTest::newRow("solid at every third label")
        << Axis::Left << 90.0 << 10.0 << GridStyle::Solid << 3 << QList<double>{30, 60}
        << QList<double>{10, 20, 40, 50, 70, 80};
    QTest::newRow("none") << Axis::Left << 110.0 << 50.0 << GridStyle::None << 1 << QList<double>()
                          << QList<double>{50, 100};
    // Bottom lines at 25, 50 and 75, none at the halfway values 12.5 and 62.5.
    QTest::newRow("bottom, dotted") << Axis::Bottom << 100.0 << 25.0 << GridStyle::Dotted << 1
                                    << QList<double>{25, 50, 75} << QList<double>{12.5, 62.5};
}

void TestChartEngine::gridLines()
{
    QFETCH(Axis, axis);
    QFETCH(double, maximum);
    QFETCH(double, increment);
    QFETCH(GridStyle, style);
    QFETCH(int, every);
    QFETCH(QList<double>, withLine);
    QFETCH(QList<double>, withoutLine);

    ChartEngine chart;
    setUpPlainAxes(chart);
    ChartEngine::AxisSettings settings = axisSettings(0, maximum, increment, true);
    settings.grid = style;
    settings.gridEvery = every;
    chart.setAxis(axis, settings);

    const QImage image = renderImage(chart);
    const QRectF plot = chart.plotArea();
    // Grid lines of a vertical axis run across the plot as rows, those of the bottom axis as
    // columns.
    const bool horizontal = axis != Axis::Bottom; // grid lines of a vertical axis run across
    // The bottom axis has no vertical mapping of its own, so the left axis is used to map its
    // points.
    const Axis vertical = axis == Axis::Bottom ? Axis::Left : axis;
    const auto lineShare = [&](double value) {
        const QPointF at = chart.mapToPosition(horizontal ? QPointF(0, value) : QPointF(value, 0), vertical);
        // The run stops 3 pixels short of both ends so axis lines and their corners are not
        // counted.
        return horizontal ? shareAlong(image, true, at.y(), plot.left() + 3, plot.right() - 3, isGrey)
                          : shareAlong(image, false, at.x(), plot.top() + 3, plot.bottom() - 3, isGrey);
    };
    for (double value : withLine) {
        const double share = lineShare(value);
        // A solid line fills more than 90 % of its run; a dotted one must fill between a quarter
        // and three quarters, i.e. be broken but present.
        if (style == GridStyle::Solid)
            QVERIFY2(share > 0.9, qPrintable(QStringLiteral("solid at %1: %2").arg(value).arg(share)));
        else
            QVERIFY2(share > 0.25 && share < 0.75,
                     qPrintable(QStringLiteral("dotted at %1: %2").arg(value).arg(share)));
    }
    // Halfway between lines almost nothing may be grey.
    for (double value : withoutLine)
        QVERIFY2(lineShare(value) < 0.05, qPrintable(QStringLiteral("line at %1").arg(value)));
}

void TestChartEngine::onlyActiveSeriesAreDrawn_data()
{
    QTest::addColumn<SeriesKind>("kind");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("markers");

    QTest::newRow("fast line, left") << SeriesKind::FastLine << Axis::Left << true << false;
    QTest::newRow("fast line, left, inactive") << SeriesKind::FastLine << Axis::Left << false << false;
    QTest::newRow("line, right") << SeriesKind::Line << Axis::Right << true << false;
    QTest::newRow("line, right, inactive") << SeriesKind::Line << Axis::Right << false << false;
    QTest::newRow("line with markers") << SeriesKind::Line << Axis::Right << true << true;
    QTest::newRow("line with markers, inactive") << SeriesKind::Line << Axis::Right << false << true;
}

void TestChartEngine::onlyActiveSeriesAreDrawn()
{
    QFETCH(SeriesKind, kind);
    QFETCH(Axis, axis);
    QFETCH(bool, active);
    QFETCH(bool, markers);

    ChartEngine chart;
    setUpPlainAxes(chart);
    // A level line at 30 % of the axis in red, and one at 70 % of the left
    // axis in blue that is always shown.
    const double level = axis == Axis::Left ? 30 : 300;
    QList<QPointF> red;
    QList<QPointF> blue;
    for (int x = 0; x <= 100; x += 5) {
        red.append(QPointF(x, level));
        blue.append(QPointF(x, 70));
    }
    const int shown = chart.addSeries(SeriesKind::FastLine, Axis::Left, Blue);
    chart.setSeriesPoints(shown, blue);
    const int probed = chart.addSeries(kind, axis, Red);
    chart.setSeriesPoints(probed, red);
    chart.setSeriesPointsVisible(probed, markers);
    chart.setSeriesActive(probed, active);

    const QImage image = renderImage(chart);
    const QRectF plot = chart.plotArea();
    const double redY = chart.mapToPosition({0, level}, axis).y();
    const double blueY = chart.mapToPosition({0, 70}, Axis::Left).y();
    // The blue series is always active and must fill more than 95 % of its row, proving the chart
    // was drawn at all.
    QVERIFY(shareAlong(image, true, blueY, plot.left() + 1, plot.right() - 1, isBlue) > 0.95);
    if (active)
        QVERIFY(shareAlong(image, true, redY, plot.left() + 1, plot.right() - 1, isRed) > 0.95);
    else
        QCOMPARE(countPixels(image, isRed), 0);

    // Markers are dots wider than the line, at the points only: around a
    // point there is more red than the line's own run of pixels.
    if (active) {
        // Counts red in the 5 by 5 square around a point; a one-pixel line crossing it gives about
        // 5, so more than 6 means a marker.
        const auto redAround = [&](double x) {
            const QPoint centre = chart.mapToPosition({x, level}, axis).toPoint();
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx)
                    n += isRed(image.pixel(centre + QPoint(dx, dy))) ? 1 : 0;
            }
            return n;
        };
        QCOMPARE(redAround(50) > 6, markers);
        // x 52.5 lies halfway between the points at 50 and 55, where only the line passes.
        QVERIFY(redAround(52.5) <= 6);
    }

    const QByteArray svg = chart.picture(150);
    // Red strokes appear in the picture only for an active series; the blue one always does.
    QCOMPARE(svg.contains("stroke=\"#ff0000\""), active);
    QVERIFY(svg.contains("stroke=\"#0000ff\""));
}

void TestChartEngine::markersAtEveryPoint_data()
{
    QTest::addColumn<SeriesKind>("kind");
    QTest::addColumn<bool>("markers");
    QTest::addColumn<int>("dots");

    // Many points to a pixel column, each with a marker of its own.
    QTest::newRow("line with markers") << SeriesKind::Line << true << 2001;
    QTest::newRow("line without markers") << SeriesKind::Line << false << 0;
    // A fast line draws no markers even when asked for, though seriesPointsVisible still reports
    // the request.
    QTest::newRow("fast line never has markers") << SeriesKind::FastLine << true << 0;
}

void TestChartEngine::markersAtEveryPoint()
{
    QFETCH(SeriesKind, kind);
    QFETCH(bool, markers);
    QFETCH(int, dots);

    ChartEngine chart;
    setUpPlainAxes(chart);
    QList<QPointF> zigzag;
    for (int i = 0; i <= 2000; ++i)
        zigzag.append(QPointF(i * 0.05, 20 + (i % 7) * 10));
    const int series = chart.addSeries(kind, Axis::Left, Red);
    chart.setSeriesPoints(series, zigzag);
    chart.setSeriesPointsVisible(series, markers);
    QCOMPARE(chart.seriesPointsVisible(series), markers);

    QCOMPARE(chart.picture(150).count("<circle"), dots);
}

void TestChartEngine::curveCoversTheSamePixelsAsAllItsPoints_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("bottomMaximum");

    const int last = 7200;
    QList<QPointF> noise;
    std::uint32_t state = 12345;
    for (int i = 0; i <= last; ++i) {
        // A linear congruential step; the upper bits give y from 10 to 89.
        state = state * 1664525u + 1013904223u;
        noise.append(QPointF(i, 10 + (state >> 16) % 80));
    }
    QList<QPointF> spikeUp;
    QList<QPointF> spikeDown;
    QList<QPointF> spikesAtTheEnds;
    QList<QPointF> steps;
    QList<QPointF> goingBack;
    for (int i = 0; i <= last; ++i) {
        spikeUp.append(QPointF(i, i == 3001 ? 95 : 20));
        spikeDown.append(QPointF(i, i == 5003 ? 5 : 80));
        spikesAtTheEnds.append(QPointF(i, i == 0 ? 100 : i == last ? 0 : 50));
        // Steps of 10 every 700 samples, from 0 up to 100 at the last sample.
        steps.append(QPointF(i, 10 * (i / 700)));
        // x rises to 3600, then runs back down towards 0, so the curve doubles back on itself.
        goingBack.append(QPointF(i < last / 2 ? i : last - i, (i % 97) * 0.9));
    }

    QTest::newRow("noise") << noise << double(last);
    QTest::newRow("single sample up") << spikeUp << double(last);
    QTest::newRow("single sample down") << spikeDown << double(last);
    QTest::newRow("first and last sample") << spikesAtTheEnds << double(last);
    QTest::newRow("steps") << steps << double(last);
    QTest::newRow("x going back") << goingBack << double(last);
    // The same noise with the bottom axis ending at 3000, so most points lie past the plot and
    // must be clipped.
    QTest::newRow("points beyond the axis") << noise << 3000.0;
    QTest::newRow("few points") << QList<QPointF>{{0, 10}, {4000, 90}, {7200, 50}} << double(last);
}

void TestChartEngine::curveCoversTheSamePixelsAsAllItsPoints()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, bottomMaximum);

    ChartEngine chart;
    setUpPlainAxes(chart);
    chart.setAxis(Axis::Bottom, axisSettings(0, bottomMaximum, 0));
    const int series = chart.addSeries(SeriesKind::FastLine, Axis::Left, Red);
    chart.setSeriesPoints(series, points);
    // Points are read back exactly as set, in order.
    QCOMPARE(chart.seriesPoints(series), points);

    // Antialiased so both images blend their edges in the same way.
    const QImage drawn = renderImage(chart, true);

    // Every point drawn by hand, with the same mapping, pen and clip.
    const QRectF plot = chart.plotArea();
    QImage expected(chart.size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(plot);
        // One-pixel red pen with flat caps, clipped to the plot area, through the same mapped
        // points: the picture the fast line must match.
        QPen pen(Red, 1);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        QPolygonF polyline;
        for (const QPointF &p : points)
            polyline.append(chart.mapToPosition(p, Axis::Left));
        painter.drawPolyline(polyline);
    }

    // Each reddish pixel of one image has one at most a pixel away in the
    // other; the plot's border pixels are left out.
    const QRect inner = plot.toAlignedRect().adjusted(2, 2, -2, -2);
    const auto near = [](const QImage &image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image.valid(x + dx, y + dy) && isReddish(image.pixel(x + dx, y + dy)))
                    return true;
            }
        }
        return false;
    };
    int expectedPixels = 0;
    // Checks both ways: every reddish pixel of the hand-drawn image must have a reddish neighbour
    // in the chart image, and the other way round.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            if (isReddish(expected.pixel(x, y))) {
                ++expectedPixels;
                QVERIFY2(near(drawn, x, y), qPrintable(QStringLiteral("missing at %1, %2").arg(x).arg(y)));
            }
            if (isReddish(drawn.pixel(x, y)))
                QVERIFY2(near(expected, x, y), qPrintable(QStringLiteral("extra at %1, %2").arg(x).arg(y)));
        }
    }
    // At least 50 expected reddish pixels, so an empty plot cannot pass.
    QVERIFY(expectedPixels > 50);
}

void TestChartEngine::fillFromCurveSeries()
{
    const int temperatures[] = {20, 30, 40, 50, 60};
    const int conductivities[] = {0, 100, 0, 300, 400};
    CurveSamples samples;
    for (int i = 0; i < 5; ++i) {
        CurveSample s;
        s.temperature = std::uint8_t(temperatures[i]);
        s.conductivity = std::uint16_t(conductivities[i]);
        samples.append(s);
    }
    CurveData curves;
    curves.setSamples(samples);
    const QString label = QStringLiteral("test");
    // Both curves take all five samples; the points below show x starting at 10, one per sample.
    curves.temperature().addSamplePoints(0, 5, 10, label, 0);
    curves.conductivity().addSamplePoints(0, 5, 10, label, 0);
    curves.conductivity().setActive(true);
    curves.conductivity().seriesColour = 0xff00ff00;

    ChartEngine chart;
    const int temperature = chart.addSeries(SeriesKind::FastLine, Axis::Left, Qt::black);
    const int conductivity = chart.addSeries(SeriesKind::Line, Axis::Right, Qt::black);
    // Set inactive here; filling from the curve data below leaves both series active, so the
    // chart's earlier setting does not hold.
    chart.setSeriesActive(temperature, false);
    chart.fillSeries(temperature, curves.temperature());
    chart.fillSeries(conductivity, curves.conductivity());

    QCOMPARE(chart.seriesPoints(temperature),
             (QList<QPointF>{{10, 20}, {11, 30}, {12, 40}, {13, 50}, {14, 60}}));
    // Samples without a conductivity are no points; their x stays unused.
    QCOMPARE(chart.seriesPoints(conductivity), (QList<QPointF>{{11, 100}, {13, 300}, {14, 400}}));
    QVERIFY(chart.isSeriesActive(temperature));
    QVERIFY(chart.isSeriesActive(conductivity));
    QCOMPARE(chart.seriesColour(temperature), QColor(Qt::black)); // colour 0: the chart's own
    // The curve colour 0xff00ff00 is opaque green.
    QCOMPARE(chart.seriesColour(conductivity), QColor(0, 255, 0));

    curves.conductivity().setActive(false);
    // Deactivating and clearing the curve, then filling again, empties the series and makes it
    // inactive.
    curves.clearPoints();
    chart.fillSeries(conductivity, curves.conductivity());
    QVERIFY(!chart.isSeriesActive(conductivity));
    QVERIFY(chart.seriesPoints(conductivity).isEmpty());
}

void TestChartEngine::emptyChartStillDrawsItsAxes()
{
    ChartEngine chart;
    ChartEngine::AxisSettings left = axisSettings(0, 110, 50, true);
    left.title = QStringLiteral("Left");
    ChartEngine::AxisSettings right = axisSettings(0, 10000, 2000, true);
    right.title = QStringLiteral("Right");
    ChartEngine::AxisSettings bottom = axisSettings(0, 1, 0, false);
    bottom.fitMaximum = true;
    bottom.title = QStringLiteral("Bottom");
    chart.setAxis(Axis::Left, left);
    chart.setAxis(Axis::Right, right);
    chart.setAxis(Axis::Bottom, bottom);
    // Series are added but given no points.
    chart.addSeries(SeriesKind::FastLine, Axis::Left, Red);
    chart.addSeries(SeriesKind::Line, Axis::Right, Red);

    const SvgDocument doc = readSvg(chart.picture(150));
    QVERIFY(doc.wellFormed);
    // Titles plus the labels of both vertical axes; 0 appears twice, once per axis, and the bottom
    // shows no labels.
    QCOMPARE(sorted(doc.visibleTexts()),
             sorted({u"Left"_qs, u"Right"_qs, u"Bottom"_qs, u"0"_qs, u"50"_qs, u"100"_qs, u"0"_qs, u"2000"_qs,
                     u"4000"_qs, u"6000"_qs, u"8000"_qs, u"10000"_qs}));

    const QImage image = renderImage(chart);
    const QRectF plot = chart.plotArea();
    // The left, right and bottom axis lines must be drawn even with no points.
    QVERIFY(shareAlong(image, false, plot.left(), plot.top() + 2, plot.bottom() - 2, isDark) > 0.9);
    QVERIFY(shareAlong(image, false, plot.right(), plot.top() + 2, plot.bottom() - 2, isDark) > 0.9);
    QVERIFY(shareAlong(image, true, plot.bottom(), plot.left() + 2, plot.right() - 2, isDark) > 0.9);
    // Series without points draw nothing red.
    QCOMPARE(countPixels(image, isRed), 0);
}

void TestChartEngine::titlesAreDrawnAsGiven_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QString>("title");

    // Titles with units, the micro sign, spaces at the ends or doubled, and markup characters must
    // read back unchanged.
    QTest::newRow("units") << Axis::Left << QStringLiteral("Temperatur [°C]");
    QTest::newRow("micro sign") << Axis::Right << QStringLiteral("Leitwert [µS/cm]");
    QTest::newRow("bottom") << Axis::Bottom << QStringLiteral("Zeit [Min.]");
    QTest::newRow("trailing blanks") << Axis::Left << QStringLiteral("Temperatur [°C]  ");
    QTest::newRow("leading and double blanks") << Axis::Right << QStringLiteral("  a  b");
    QTest::newRow("markup characters") << Axis::Bottom << QStringLiteral("a < b & c > d <b>e</b>");
}

void TestChartEngine::titlesAreDrawnAsGiven()
{
    QFETCH(Axis, axis);
    QFETCH(QString, title);

    ChartEngine chart;
    setUpPlainAxes(chart);
    chart.setAxisTitle(axis, title);
    QCOMPARE(chart.axisTitle(axis), title);
    // visibleTexts reads non-breaking blanks as blanks, so a title whose spaces are drawn as
    // non-breaking still matches; with no labels, the title is the only text.
    QCOMPARE(readSvg(chart.picture(150)).visibleTexts(), QStringList{title});
}

void TestChartEngine::textUsesAnInstalledFamily_data()
{
    QTest::addColumn<QStringList>("families"); // empty: the engine's default

    QTest::newRow("default") << QStringList();
    QTest::newRow("generic alias") << QStringList{u"Sans Serif"_qs};
    QTest::newRow("not installed") << QStringList{u"No Such Family"_qs};
    QTest::newRow("installed") << QStringList{u"DejaVu Serif"_qs};
}

void TestChartEngine::textUsesAnInstalledFamily()
{
    QFETCH(QStringList, families);

    ChartEngine chart;
    setUpPlainAxes(chart);
    if (!families.isEmpty()) {
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(12);
        chart.setFont(font);
    }
    chart.setAxisTitle(Axis::Left, QStringLiteral("Temperatur"));
    chart.setAxis(Axis::Right, axisSettings(0, 10, 5, true));

    // Whatever family is asked for, the engine's font must end up with one the font database
    // lists.
    const QString family = chart.font().family();
    QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
    // A requested family is only expected to be kept when it is installed.
    if (families == QStringList{u"DejaVu Serif"_qs} && QFontDatabase::families().contains(families.first()))
        QCOMPARE(family, families.first());

    const SvgDocument doc = readSvg(chart.picture(150));
    int visible = 0;
    for (const SvgText &t : doc.texts) {
        if (t.visible) {
            ++visible;
            QCOMPARE(t.family, family);
        }
    }
    // Every visible text of the picture must use the engine's family.
    QCOMPARE(visible, 4); // the title and the labels 0, 5, 10
}

void TestChartEngine::layoutNeedsNoEventLoop_data()
{
    QTest::addColumn<bool>("resize");

    QTest::newRow("same size") << false;
    QTest::newRow("new size") << true;
}

void TestChartEngine::layoutNeedsNoEventLoop()
{
    QFETCH(bool, resize);

    ChartEngine chart;
    setUpPlainAxes(chart);
    const QRectF before = chart.plotArea();
    // Events are processed once so the starting layout has settled before the changes.
    QCoreApplication::processEvents();

    // Changes that move the plot area, drawn before any event is processed.
    chart.setAxisTitle(Axis::Left, QStringLiteral("A title on the left"));
    // Labels up to 100000 are wider, taking room from the right side of the plot.
    chart.setAxis(Axis::Right, axisSettings(0, 100000, 20000, true));
    if (resize)
        chart.setSize(QSize(500, 220));
    const QRectF plot = chart.plotArea();
    const QImage now = renderImage(chart);
    QVERIFY(plot.left() > before.left());
    // With the new, larger size the right edge may move outward by up to 50 pixels.
    QVERIFY(plot.right() < before.right() + (resize ? 50 : 0));

    // After all pending events are handled, plot area and drawing must be unchanged, showing the
    // layout was already complete when read.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(chart.plotArea(), plot);
    QCOMPARE(renderImage(chart), now);
}

// QTEST_MAIN rather than the GUI-less form, since these tests paint text and query QFontDatabase,
// which need a GUI application.
QTEST_MAIN(TestChartEngine)
#include "tst_chartengine.moc"
