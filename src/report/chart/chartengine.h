#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <utility>

class CurveSeries;
class QPainter;

// A small line chart with a value axis on the left, one on the right and one
// along the bottom, drawn into a painter or into a vector picture. It knows
// axes, series and titles, nothing of what the curves mean.
//
// Built on Qt Charts, whose items are graphics widgets: a QApplication must
// exist. No window is needed; the chart is laid out and drawn offscreen.
class ChartEngine
{
public:
    enum class Axis
    {
        Left,
        Right,
        Bottom
    };
    // A fast line never shows point markers; a line can.
    enum class SeriesKind
    {
        FastLine,
        Line
    };
    enum class GridStyle
    {
        None,
        Solid,
        Dotted
    };

    struct AxisSettings
    {
        double minimum = 0;
        double maximum = 1;
        // Distance between labels, counted from the minimum; 0 puts ticks at
        // the two ends only.
        double increment = 0;
        // The maximum follows the largest value of the drawn series on this
        // axis; `maximum` applies while there is none above the minimum.
        bool fitMaximum = false;
        bool labelsVisible = true;
        GridStyle grid = GridStyle::None;
        int gridEvery = 1; // a grid line at every n-th label, from the minimum on
        QString title;
    };

    explicit ChartEngine(QSize size = QSize(450, 186));
    ~ChartEngine();
    Q_DISABLE_COPY_MOVE(ChartEngine)

    QSize size() const;
    void setSize(QSize size);

    // Labels and titles use this font. Its family is replaced by the family
    // the font database matches for it, so that a picture names a font that
    // exists rather than an alias such as "Sans Serif".
    QFont font() const;
    void setFont(const QFont &font);

    AxisSettings axis(Axis axis) const;
    void setAxis(Axis axis, const AxisSettings &settings);
    QString axisTitle(Axis axis) const;
    void setAxisTitle(Axis axis, const QString &title);

    // Adds a series drawn against the bottom axis and `verticalAxis`;
    // returns its index (0, 1, ... in the order added).
    int addSeries(SeriesKind kind, Axis verticalAxis, const QColor &colour);
    int seriesCount() const;
    SeriesKind seriesKind(int series) const;
    Axis seriesAxis(int series) const;

    // An inactive series keeps its points but is not drawn, and does not
    // count for a fitted axis.
    bool isSeriesActive(int series) const;
    void setSeriesActive(int series, bool active);
    QColor seriesColour(int series) const;
    void setSeriesColour(int series, const QColor &colour);
    // Point markers; a fast line ignores this.
    bool seriesPointsVisible(int series) const;
    void setSeriesPointsVisible(int series, bool visible);

    QList<QPointF> seriesPoints(int series) const;
    void setSeriesPoints(int series, QList<QPointF> points);
    void clearSeries(int series);
    // Takes the points and the active flag of `data`, and its colour when it
    // has one (not 0). Point labels and point colours are not drawn.
    void fillSeries(int series, const CurveSeries &data);

    // Where the plot area lies in the chart's own rectangle (0, 0, size),
    // and where a value lands in it: `value.x()` on the bottom axis,
    // `value.y()` on `verticalAxis`. Both lay the chart out first.
    QRectF plotArea() const;
    QPointF mapToPosition(const QPointF &value, Axis verticalAxis) const;
    // The range the axis is drawn with, after fitting.
    std::pair<double, double> axisRange(Axis axis) const;

    // Draws the whole chart rectangle into `target`, stretched to fill it.
    void render(QPainter *painter, const QRectF &target) const;
    // The chart as an SVG picture: the whole chart rectangle drawn with the
    // picture's height set to `targetHeight` and the width kept, so the
    // drawing is squeezed or stretched vertically.
    QByteArray picture(int targetHeight) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
