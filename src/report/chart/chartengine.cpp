#include "chartengine.h"

#include "curvedata.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int AxisCount = 3;
// More labels than this along one axis means a mistaken increment; the axis
// then gets ticks at its ends only instead of drawing thousands of them.
constexpr double MaxTicks = 200;

int indexOf(ChartEngine::Axis axis)
{
    return int(axis);
}

Qt::Alignment alignmentOf(ChartEngine::Axis axis)
{
    switch (axis) {
    case ChartEngine::Axis::Left:
        return Qt::AlignLeft;
    case ChartEngine::Axis::Right:
        return Qt::AlignRight;
    case ChartEngine::Axis::Bottom:
        break;
    }
    return Qt::AlignBottom;
}

// The decimals a value needs, up to six.
int decimalsOf(double value)
{
    int decimals = 0;
    double v = std::abs(value);
    while (decimals < 6 && std::abs(v - std::round(v)) > 1e-9 * std::max(1.0, v)) {
        v *= 10;
        ++decimals;
    }
    return decimals;
}

// Labels show as many decimals as their values need, and no more. They lie
// at the minimum and steps of the increment, or at both ends without one.
QString labelFormatFor(double minimum, double maximum, double increment)
{
    const int decimals = std::max(decimalsOf(minimum), decimalsOf(increment > 0 ? increment : maximum));
    return QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
}

QFont withMatchedFamily(QFont font)
{
    const QString family = QFontInfo(font).family();
    font.setFamilies({family});
    return font;
}

QFont defaultFont()
{
    QFont font;
    // The first one installed wins; a report printed on Windows names Arial,
    // one rendered on a build machine its DejaVu fallback.
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Pixels rather than points: the chart is laid out for the screen and
    // drawn into pictures of another resolution, and the text must keep its
    // size relative to the chart in both.
    font.setPixelSize(11);
    return withMatchedFamily(font);
}

QPen linePen(const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    // Width 1, not 0: the line is to scale with the picture when a report
    // prints it larger, not to shrink to one printer dot.
    QPen pen(colour, 1, style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// How finely a series is kept along x: columns per pixel of the plot area.
// One keeps the curve exact to the chart's pixels, the grain of the chart's
// own coordinates; finer columns cost time and picture size for detail
// that a printed chart of this size does not show.
constexpr double ColumnsPerPixel = 1;

// Reduces a curve to what can be seen of it when the plot is `columns`
// columns wide: of the points that fall into one column it keeps the first,
// the lowest, the highest and the last, in their order. Lines through these
// cover the same pixels as lines through all points, while a curve of
// thousands of points shrinks to a few per column; Qt Charts draws each line
// segment on its own, so this is what makes a long log quick to draw and its
// picture small. Points outside [xMin, xMax] are kept; a curve whose x goes
// back anywhere is left as it is.
QList<QPointF> reduceToColumns(const QList<QPointF> &points, double xMin, double xMax, double columns)
{
    const qsizetype n = points.size();
    if (n <= 4 || !(xMax > xMin) || !(columns >= 1))
        return points;
    for (qsizetype i = 1; i < n; ++i) {
        if (!(points[i].x() >= points[i - 1].x()))
            return points;
    }
    const double scale = columns / (xMax - xMin);
    const auto columnOf = [&](double x) { return std::floor((x - xMin) * scale); };
    QList<QPointF> kept;
    kept.reserve(std::min<qsizetype>(n, qsizetype(columns) * 4 + 4));
    qsizetype i = 0;
    while (i < n) {
        const double x = points[i].x();
        if (x < xMin || x > xMax) {
            kept.append(points[i++]);
            continue;
        }
        const double column = columnOf(x);
        qsizetype low = i;
        qsizetype high = i;
        qsizetype j = i + 1;
        for (; j < n && points[j].x() <= xMax && columnOf(points[j].x()) == column; ++j) {
            if (points[j].y() < points[low].y())
                low = j;
            if (points[j].y() > points[high].y())
                high = j;
        }
        const qsizetype keep[4] = {i, std::min(low, high), std::max(low, high), j - 1};
        qsizetype previous = -1;
        for (const qsizetype k : keep) {
            if (k != previous)
                kept.append(points[k]);
            previous = k;
        }
        i = j;
    }
    return kept;
}

// Qt Charts takes an axis title as HTML. The engine's titles are plain
// text, drawn as given: markup characters are escaped, and blanks that HTML
// would drop (leading, trailing, or after another blank) become non-breaking.
QString titleHtml(const QString &title)
{
    QString html;
    html.reserve(title.size() + 16);
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (c == u' ') {
            const bool collapsible = i == 0 || i + 1 == title.size() || title.at(i - 1) == u' ';
            html += collapsible ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        } else if (c == u'<') {
            html += QStringLiteral("&lt;");
        } else if (c == u'>') {
            html += QStringLiteral("&gt;");
        } else if (c == u'&') {
            html += QStringLiteral("&amp;");
        } else {
            html += c;
        }
    }
    return html;
}

// QSvgGenerator states the size in millimetres at its resolution, which
// readers turn back into pixels at resolutions of their own (Qt's renderer
// at 90 dpi, browsers at 96). The picture is to be read at its pixel size.
void statePixelSize(QByteArray &svg, QSize size)
{
    const qsizetype root = svg.indexOf("<svg");
    const qsizetype rootEnd = root < 0 ? -1 : svg.indexOf('>', root);
    if (rootEnd < 0)
        return;
    static const QRegularExpression sizeAttributes(QStringLiteral(R"(\bwidth="[^"]*"\s+height="[^"]*")"));
    QString rootTag = QString::fromUtf8(svg.mid(root, rootEnd - root));
    rootTag.replace(sizeAttributes,
                    QStringLiteral(R"(width="%1" height="%2")").arg(size.width()).arg(size.height()));
    svg.replace(root, rootEnd - root, rootTag.toUtf8());
}

struct SeriesState
{
    ChartEngine::SeriesKind kind = ChartEngine::SeriesKind::FastLine;
    ChartEngine::Axis axis = ChartEngine::Axis::Left;
    QColor colour;
    bool active = true;
    bool pointsVisible = false;
    QList<QPointF> points;
    QLineSeries *line = nullptr; // owned by the chart
    bool pointsChanged = true;
    // What the chart's copy of the points was reduced for.
    double reducedXMin = 0;
    double reducedXMax = 0;
    double reducedColumns = 0;
    bool reducedWithMarkers = false;
};

} // namespace

class ChartEngine::Private
{
public:
    explicit Private(QSize chartSize);

    // Hands the settings and points to the chart and lays it out, when
    // anything changed since the last time.
    void sync();
    void invalidate() { m_dirty = true; }
    std::pair<double, double> fittedRange(Axis axis) const;

    QSize m_size;
    QFont m_font;
    std::array<AxisSettings, AxisCount> m_axes;
    std::vector<SeriesState> m_series;

    QGraphicsScene m_scene;
    QChart *m_chart = nullptr; // owned by the scene
    std::array<QValueAxis *, AxisCount> m_valueAxes{};
    // Draws the grid of an axis whose grid lines skip labels: Qt Charts puts
    // a grid line at every tick, so these invisible twins carry only a grid.
    std::array<QValueAxis *, AxisCount> m_gridAxes{};
    bool m_dirty = true;
};

ChartEngine::Private::Private(QSize chartSize) : m_size(chartSize), m_font(defaultFont())
{
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    m_chart = new QChart;
    m_scene.addItem(m_chart);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->hide();
    m_chart->setTitle(QString());
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundPen(Qt::NoPen);
    m_chart->setBackgroundRoundness(0);
    m_chart->setDropShadowEnabled(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setMargins(QMargins(2, 6, 2, 2));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);

    for (int i = 0; i < AxisCount; ++i) {
        const Qt::Alignment alignment = alignmentOf(Axis(i));
        auto *gridAxis = new QValueAxis;
        gridAxis->setLineVisible(false);
        gridAxis->setLabelsVisible(false);
        gridAxis->setTitleVisible(false);
        gridAxis->setMinorGridLineVisible(false);
        gridAxis->setShadesVisible(false);
        m_chart->addAxis(gridAxis, alignment);
        m_gridAxes[i] = gridAxis;

        auto *axis = new QValueAxis;
        axis->setMinorGridLineVisible(false);
        axis->setShadesVisible(false);
        axis->setTickType(QValueAxis::TicksDynamic);
        m_chart->addAxis(axis, alignment);
        m_valueAxes[i] = axis;
    }
}

std::pair<double, double> ChartEngine::Private::fittedRange(Axis axis) const
{
    const AxisSettings &settings = m_axes[indexOf(axis)];
    const double maximum =
        settings.maximum > settings.minimum ? settings.maximum : settings.minimum + 1; // never an empty range
    if (!settings.fitMaximum)
        return {settings.minimum, maximum};
    bool any = false;
    double largest = 0;
    for (const SeriesState &s : m_series) {
        if (!s.active || (axis != Axis::Bottom && s.axis != axis))
            continue;
        for (const QPointF &p : s.points) {
            const double v = axis == Axis::Bottom ? p.x() : p.y();
            if (!any || v > largest)
                largest = v;
            any = true;
        }
    }
    if (!any || !(largest > settings.minimum))
        return {settings.minimum, maximum};
    return {settings.minimum, largest};
}

void ChartEngine::Private::sync()
{
    if (!m_dirty)
        return;
    m_dirty = false;

    // Series whose points are replaced below give up their old ones first,
    // so that the axis changes do not redraw a curve about to go.
    for (SeriesState &s : m_series) {
        if (s.pointsChanged)
            s.line->clear();
    }

    for (int i = 0; i < AxisCount; ++i) {
        const AxisSettings &settings = m_axes[i];
        const auto [minimum, maximum] = fittedRange(Axis(i));
        QValueAxis *axis = m_valueAxes[i];
        axis->setRange(minimum, maximum);
        const bool useIncrement =
            settings.increment > 0 && (maximum - minimum) / settings.increment <= MaxTicks;
        if (useIncrement) {
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickAnchor(minimum);
            axis->setTickInterval(settings.increment);
        } else {
            axis->setTickType(QValueAxis::TicksFixed);
            axis->setTickCount(2);
        }
        axis->setLabelFormat(labelFormatFor(minimum, maximum, useIncrement ? settings.increment : 0));
        // Qt Charts keeps a line of label height between the axis and its
        // title even when the labels are hidden, but does not lay out room
        // for it, and cuts the title to "..." then. Hidden labels therefore
        // stay in the layout, transparent and one pixel high.
        QFont labelsFont = m_font;
        if (!settings.labelsVisible)
            labelsFont.setPixelSize(1);
        axis->setLabelsFont(labelsFont);
        axis->setLabelsColor(settings.labelsVisible ? QColor(Qt::black) : QColor(Qt::transparent));
        axis->setLinePen(linePen(Qt::black));
        axis->setTitleText(titleHtml(settings.title));
        axis->setTitleVisible(!settings.title.isEmpty());
        axis->setTitleFont(m_font);
        axis->setTitleBrush(Qt::black);

        const Qt::PenStyle gridStyle = settings.grid == GridStyle::Dotted ? Qt::DotLine : Qt::SolidLine;
        const QPen gridPen = linePen(QColor(0xa0, 0xa0, 0xa0), gridStyle);
        const bool grid = settings.grid != GridStyle::None;
        const bool everyLabel = settings.gridEvery <= 1 || !useIncrement;
        axis->setGridLineVisible(grid && everyLabel);
        axis->setGridLinePen(gridPen);

        QValueAxis *gridAxis = m_gridAxes[i];
        gridAxis->setVisible(grid && !everyLabel);
        gridAxis->setRange(minimum, maximum);
        gridAxis->setTickType(QValueAxis::TicksDynamic);
        gridAxis->setTickAnchor(minimum);
        gridAxis->setTickInterval(useIncrement ? settings.increment * settings.gridEvery : maximum - minimum);
        gridAxis->setGridLinePen(gridPen);
        gridAxis->setGridLineVisible(true);
    }

    for (SeriesState &s : m_series) {
        s.line->setPen(linePen(s.colour));
        s.line->setPointsVisible(s.kind == SeriesKind::Line && s.pointsVisible);
        s.line->setVisible(s.active);
    }

    m_chart->resize(m_size);
    // Qt Charts lays itself out when the event loop delivers the layout
    // request; a picture is wanted now, with or without an event loop.
    QCoreApplication::sendPostedEvents(m_chart, QEvent::LayoutRequest);
    m_chart->layout()->activate();

    // The points go in once the plot area is known, reduced to its width.
    const QValueAxis *bottom = m_valueAxes[indexOf(Axis::Bottom)];
    const double columns = std::ceil(m_chart->plotArea().width() * ColumnsPerPixel);
    for (SeriesState &s : m_series) {
        const bool markers = s.kind == SeriesKind::Line && s.pointsVisible;
        if (!s.pointsChanged && s.reducedXMin == bottom->min() && s.reducedXMax == bottom->max() &&
            s.reducedColumns == columns && s.reducedWithMarkers == markers) {
            continue;
        }
        // Markers belong to every point, so a series that shows them keeps all.
        s.line->replace(markers ? s.points
                                : reduceToColumns(s.points, bottom->min(), bottom->max(), columns));
        s.pointsChanged = false;
        s.reducedXMin = bottom->min();
        s.reducedXMax = bottom->max();
        s.reducedColumns = columns;
        s.reducedWithMarkers = markers;
    }
}

ChartEngine::ChartEngine(QSize size) : d(std::make_unique<Private>(size)) {}

ChartEngine::~ChartEngine() = default;

QSize ChartEngine::size() const
{
    return d->m_size;
}

void ChartEngine::setSize(QSize size)
{
    d->m_size = size;
    d->invalidate();
}

QFont ChartEngine::font() const
{
    return d->m_font;
}

void ChartEngine::setFont(const QFont &font)
{
    d->m_font = withMatchedFamily(font);
    d->invalidate();
}

ChartEngine::AxisSettings ChartEngine::axis(Axis axis) const
{
    return d->m_axes[indexOf(axis)];
}

void ChartEngine::setAxis(Axis axis, const AxisSettings &settings)
{
    d->m_axes[indexOf(axis)] = settings;
    d->invalidate();
}

QString ChartEngine::axisTitle(Axis axis) const
{
    return d->m_axes[indexOf(axis)].title;
}

void ChartEngine::setAxisTitle(Axis axis, const QString &title)
{
    d->m_axes[indexOf(axis)].title = title;
    d->invalidate();
}

int ChartEngine::addSeries(SeriesKind kind, Axis verticalAxis, const QColor &colour)
{
    SeriesState s;
    s.kind = kind;
    s.axis = verticalAxis == Axis::Bottom ? Axis::Left : verticalAxis;
    s.colour = colour;
    s.line = new QLineSeries;
    d->m_chart->addSeries(s.line);
    s.line->attachAxis(d->m_valueAxes[indexOf(Axis::Bottom)]);
    s.line->attachAxis(d->m_valueAxes[indexOf(s.axis)]);
    d->m_series.push_back(std::move(s));
    d->invalidate();
    return int(d->m_series.size()) - 1;
}

int ChartEngine::seriesCount() const
{
    return int(d->m_series.size());
}

ChartEngine::SeriesKind ChartEngine::seriesKind(int series) const
{
    return d->m_series.at(std::size_t(series)).kind;
}

ChartEngine::Axis ChartEngine::seriesAxis(int series) const
{
    return d->m_series.at(std::size_t(series)).axis;
}

bool ChartEngine::isSeriesActive(int series) const
{
    return d->m_series.at(std::size_t(series)).active;
}

void ChartEngine::setSeriesActive(int series, bool active)
{
    d->m_series.at(std::size_t(series)).active = active;
    d->invalidate();
}

QColor ChartEngine::seriesColour(int series) const
{
    return d->m_series.at(std::size_t(series)).colour;
}

void ChartEngine::setSeriesColour(int series, const QColor &colour)
{
    d->m_series.at(std::size_t(series)).colour = colour;
    d->invalidate();
}

bool ChartEngine::seriesPointsVisible(int series) const
{
    return d->m_series.at(std::size_t(series)).pointsVisible;
}

void ChartEngine::setSeriesPointsVisible(int series, bool visible)
{
    d->m_series.at(std::size_t(series)).pointsVisible = visible;
    d->invalidate();
}

QList<QPointF> ChartEngine::seriesPoints(int series) const
{
    return d->m_series.at(std::size_t(series)).points;
}

void ChartEngine::setSeriesPoints(int series, QList<QPointF> points)
{
    SeriesState &s = d->m_series.at(std::size_t(series));
    s.points = std::move(points);
    s.pointsChanged = true;
    d->invalidate();
}

void ChartEngine::clearSeries(int series)
{
    setSeriesPoints(series, {});
}

void ChartEngine::fillSeries(int series, const CurveSeries &data)
{
    SeriesState &s = d->m_series.at(std::size_t(series));
    QList<QPointF> points;
    points.reserve(qsizetype(data.size()));
    for (const CurvePoint &p : data)
        points.append(QPointF(p.x, p.y));
    s.points = std::move(points);
    s.pointsChanged = true;
    s.active = data.isActive();
    if (data.seriesColour != 0)
        s.colour = QColor::fromRgba(data.seriesColour);
    d->invalidate();
}

QRectF ChartEngine::plotArea() const
{
    d->sync();
    return d->m_chart->plotArea();
}

QPointF ChartEngine::mapToPosition(const QPointF &value, Axis verticalAxis) const
{
    d->sync();
    const QRectF area = d->m_chart->plotArea();
    const QValueAxis *horizontal = d->m_valueAxes[indexOf(Axis::Bottom)];
    const QValueAxis *vertical = d->m_valueAxes[indexOf(verticalAxis)];
    const double fx = (value.x() - horizontal->min()) / (horizontal->max() - horizontal->min());
    const double fy = (value.y() - vertical->min()) / (vertical->max() - vertical->min());
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

std::pair<double, double> ChartEngine::axisRange(Axis axis) const
{
    d->sync();
    const QValueAxis *a = d->m_valueAxes[indexOf(axis)];
    return {a->min(), a->max()};
}

void ChartEngine::render(QPainter *painter, const QRectF &target) const
{
    d->sync();
    painter->save();
    // Items set their own fonts; this one only keeps the painter's default
    // family, often an alias, out of an SVG picture.
    painter->setFont(d->m_font);
    d->m_scene.render(painter, target, QRectF(QPointF(0, 0), QSizeF(d->m_size)), Qt::IgnoreAspectRatio);
    painter->restore();
}

QByteArray ChartEngine::picture(int targetHeight) const
{
    const QSize pictureSize(d->m_size.width(), targetHeight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(pictureSize);
    svg.setViewBox(QRect(QPoint(0, 0), pictureSize));
    {
        QPainter painter(&svg);
        render(&painter, QRectF(QPointF(0, 0), QSizeF(pictureSize)));
    }
    statePixelSize(bytes, pictureSize);
    return bytes;
}
