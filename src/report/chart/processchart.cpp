/*
 * Sets up a ChartEngine as the process chart and passes curve data and axis titles through to it.
 * The constructor configures the three axes and adds the two series. The order of the addSeries
 * calls gives the indices that the SeriesIndex values name. setCurves and clearCurves then work on
 * those two indices only, and the title methods read and write the engine's axis titles.
 */
#include "processchart.h"

#include "curvedata.h"

ProcessChart::ProcessChart() : m_engine(QSize(Width, Height))
{
    ChartEngine::AxisSettings left;
    left.minimum = 0;
    left.maximum = 110;
    // Labels are counted from the minimum every 50, so they fall at 0, 50 and 100 within the range
    // that ends at 110.
    left.increment = 50;
    left.grid = ChartEngine::GridStyle::Solid;
    left.title = formTemperatureTitle();
    m_engine.setAxis(ChartEngine::Axis::Left, left);

    ChartEngine::AxisSettings right;
    right.minimum = 0;
    right.maximum = 10000;
    right.increment = 2000;
    right.grid = ChartEngine::GridStyle::Dotted;
    // Labels fall at 0, 2000, …, 10000; with every second label counted from the minimum, grid
    // lines fall at 0, 4000 and 8000.
    right.gridEvery = 2;
    right.title = formConductivityTitle();
    m_engine.setAxis(ChartEngine::Axis::Right, right);

    // The time axis has no range of its own: it spans the points of the run.
    ChartEngine::AxisSettings bottom;
    bottom.minimum = 0;
    // This maximum of 1 only applies while no active series has a point above 0, so an empty run
    // draws the time axis as 0 to 1.
    bottom.maximum = 1;
    bottom.fitMaximum = true;
    bottom.labelsVisible = false;
    bottom.title = formTimeTitle();
    m_engine.setAxis(ChartEngine::Axis::Bottom, bottom);

    // addSeries returns 0 here and 1 below; swapping these two calls would swap what
    // TemperatureSeries and ConductivitySeries address.
    m_engine.addSeries(ChartEngine::SeriesKind::FastLine, ChartEngine::Axis::Left, Qt::black);
    m_engine.addSeries(ChartEngine::SeriesKind::Line, ChartEngine::Axis::Right, Qt::black);
    m_engine.setSeriesPointsVisible(ConductivitySeries, false);
    // Like the reader's curves: no conductivity until a log switches it on.
    m_engine.setSeriesActive(ConductivitySeries, false);
}

void ProcessChart::setCurves(const CurveData &curves)
{
    // fillSeries also copies each curve's active flag, so the conductivity curve is drawn only
    // when the data marks it active; the black colour is replaced only when the data carries a
    // colour.
    m_engine.fillSeries(TemperatureSeries, curves.temperature());
    m_engine.fillSeries(ConductivitySeries, curves.conductivity());
}

void ProcessChart::clearCurves()
{
    m_engine.clearSeries(TemperatureSeries);
    m_engine.clearSeries(ConductivitySeries);
}

QString ProcessChart::temperatureTitle() const
{
    return m_engine.axisTitle(ChartEngine::Axis::Left);
}

void ProcessChart::setTemperatureTitle(const QString &title)
{
    m_engine.setAxisTitle(ChartEngine::Axis::Left, title);
}

QString ProcessChart::conductivityTitle() const
{
    return m_engine.axisTitle(ChartEngine::Axis::Right);
}

void ProcessChart::setConductivityTitle(const QString &title)
{
    m_engine.setAxisTitle(ChartEngine::Axis::Right, title);
}

QString ProcessChart::timeTitle() const
{
    return m_engine.axisTitle(ChartEngine::Axis::Bottom);
}

void ProcessChart::setTimeTitle(const QString &title)
{
    m_engine.setAxisTitle(ChartEngine::Axis::Bottom, title);
}

QString ProcessChart::formTemperatureTitle()
{
    return QStringLiteral("Temperatur [°C]");
}

QString ProcessChart::formConductivityTitle()
{
    return QStringLiteral("Leitwert [µS/cm]");
}

QString ProcessChart::formTimeTitle()
{
    return QStringLiteral("Zeit [Min.]");
}

void ProcessChart::setTranslatedTitles(const QString &temperature, const QString &conductivity,
                                       const QString &time)
{
    // For example, "Temperature" becomes "Temperature [°C]"; the argument should hold the bare
    // word, because the unit is always appended.
    setTemperatureTitle(temperature + QStringLiteral(" [°C]"));
    setConductivityTitle(conductivity + QStringLiteral(" [µS/cm]"));
    setTimeTitle(time + QStringLiteral(" [min]"));
}
