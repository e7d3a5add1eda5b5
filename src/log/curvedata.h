#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One point of a curve: position, value, and the label and colour it was added with.
struct CurvePoint
{
    double x;
    double y;
    std::uint32_t colour;   // colour value as given; 0 asks for the series' own colour
    std::uint32_t labelIndex; // index into the series' label list
};

// The points of one chart series, its title and whether it is shown. Holds no
// drawing code: the chart engine reads it.
class CurveSeries
{
public:
    void clear();
    void reserve(std::size_t points) { m_points.reserve(points); }
    void addPoint(double x, double y, const QString &label, std::uint32_t colour);

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    const std::vector<CurvePoint> &points() const { return m_points; }
    QString label(const CurvePoint &point) const { return m_labels.at(point.labelIndex); }

    QString title;
    std::uint32_t seriesColour = 0; // 0xAARRGGBB

private:
    std::vector<CurvePoint> m_points;
    // Points almost always share one label; each distinct text is kept once.
    std::vector<QString> m_labels;
    bool m_active = true;
};

// The two curves of a process chart: series 0 the temperature (left axis),
// series 1 the conductivity (right axis).
class CurveData
{
public:
    enum SeriesIndex { Temperature = 0, Conductivity = 1 };

    // The conductivity curve shows only once a log has switched it on.
    CurveData() { m_series[Conductivity].setActive(false); }

    CurveSeries &series(int index) { return m_series.at(std::size_t(index)); }
    const CurveSeries &series(int index) const { return m_series.at(std::size_t(index)); }
    CurveSeries &temperature() { return m_series[Temperature]; }
    CurveSeries &conductivity() { return m_series[Conductivity]; }
    const CurveSeries &temperature() const { return m_series[Temperature]; }
    const CurveSeries &conductivity() const { return m_series[Conductivity]; }

    // Removes all points of both series.
    void clearPoints();

private:
    std::array<CurveSeries, 2> m_series;
};
