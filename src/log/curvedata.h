#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The points of one chart series, the label and colour each point was added
// with, the series' title and whether it is shown. Holds no drawing code: the
// chart engine reads it.
class CurveSeries
{
public:
    void clear();
    void reserve(std::size_t points)
    {
        m_xs.reserve(points);
        m_ys.reserve(points);
    }

    // Colour 0 asks for the series' own colour.
    void addPoint(double x, double y, const QString &label, std::uint32_t colour)
    {
        // Points come in long runs of one label and colour; a run is recorded
        // once, so adding a point is a single store. The label is compared by
        // its shared data first: the reader passes the same string every time.
        if (m_runs.empty() || colour != m_runs.back().colour ||
            (label.constData() != m_runs.back().label.constData() && label != m_runs.back().label)) {
            m_runs.push_back({m_xs.size(), label, colour});
        }
        // Positions and values in two arrays: a point built as a pair first
        // costs a store-forwarding stall per point on common compilers.
        m_xs.push_back(x);
        m_ys.push_back(y);
    }

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    std::size_t size() const { return m_xs.size(); }
    bool isEmpty() const { return m_xs.empty(); }
    double x(std::size_t pointIndex) const { return m_xs[pointIndex]; }
    double y(std::size_t pointIndex) const { return m_ys[pointIndex]; }
    const std::vector<double> &xs() const { return m_xs; }
    const std::vector<double> &ys() const { return m_ys; }
    QString label(std::size_t pointIndex) const { return run(pointIndex).label; }
    std::uint32_t colour(std::size_t pointIndex) const { return run(pointIndex).colour; }

    QString title;
    std::uint32_t seriesColour = 0; // 0xAARRGGBB

private:
    struct Run
    {
        std::size_t firstPoint;
        QString label;
        std::uint32_t colour;
    };
    const Run &run(std::size_t pointIndex) const;

    std::vector<double> m_xs;
    std::vector<double> m_ys;
    std::vector<Run> m_runs;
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
