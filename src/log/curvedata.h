#pragma once

#include "curvesamples.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

// One point of a chart series, as the chart engine draws it.
struct CurvePoint
{
    double x = 0;
    double y = 0;
    QStringView label;        // valid while the series is unchanged
    std::uint32_t colour = 0; // 0 asks for the series' own colour
};

// The points of one chart series, the label and colour each point was added
// with, the series' title and whether it is shown. Holds no drawing code: the
// chart engine reads it.
//
// A point shows one value of a curve sample, so the series keeps runs of
// samples rather than points: a log's two hours of samples become one run
// instead of thousands of points. The series shares the sample list it was
// given (implicitly, without copying it).
class CurveSeries
{
    struct Run
    {
        std::uint32_t firstSample;
        std::uint32_t count;
        std::uint32_t firstX;
        std::uint32_t colour;
        QString label;
    };

public:
    // The value of a curve sample that a point shows.
    enum class Value { Temperature, Conductivity };

    explicit CurveSeries(Value value = Value::Temperature) : m_value(value) {}

    Value value() const { return m_value; }

    // Removes all points and lets go of the samples; keeps the title, colour
    // and active flag.
    void clear();

    // Adds the points of `count` samples from `firstSample` on, at x = firstX,
    // firstX + 1, and so on, each with `label` and `colour`. A conductivity
    // series leaves out the samples without a value (0); their x stays unused.
    void addSamplePoints(std::size_t firstSample, std::size_t count, std::uint32_t firstX,
                         const QString &label, std::uint32_t colour);
    // The list that the sample indices of addSamplePoints refer to. Points of
    // samples that the list does not hold are left out.
    void setSamples(const CurveSamples &samples);

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // The number of points. Counting the conductivity points walks the
    // samples once; the count is kept until the points change.
    std::size_t size() const;
    bool isEmpty() const { return begin() == end(); }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CurvePoint;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CurvePoint;

        const_iterator() = default;
        CurvePoint operator*() const
        {
            return {double(m_x),
                    m_conductivity ? double(m_sample->conductivity) : double(m_sample->temperature),
                    m_run->label, m_run->colour};
        }
        const_iterator &operator++()
        {
            ++m_sample;
            ++m_x;
            settle();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator &other) const
        {
            return m_run == other.m_run && m_sample == other.m_sample;
        }
        bool operator!=(const const_iterator &other) const { return !(*this == other); }

    private:
        friend class CurveSeries;
        const_iterator(const CurveSeries *series, std::size_t run)
            : m_series(series), m_run(series->m_runs.data() + run),
              m_runsEnd(series->m_runs.data() + series->m_runs.size()),
              m_conductivity(series->m_value == Value::Conductivity)
        {
            if (m_run != m_runsEnd)
                enterRun();
            settle();
        }
        // Stays on the current sample when it is a point, else moves on to
        // the next one that is, or to the end.
        void settle()
        {
            for (;;) {
                for (; m_sample != m_runEnd; ++m_sample, ++m_x) {
                    if (!m_conductivity || m_sample->conductivity != 0)
                        return;
                }
                if (m_run == m_runsEnd)
                    return;
                if (++m_run == m_runsEnd) {
                    m_sample = m_runEnd = nullptr;
                    return;
                }
                enterRun();
            }
        }
        void enterRun()
        {
            const auto samples = m_series->samplesOf(*m_run);
            m_sample = samples.first;
            m_runEnd = samples.second;
            m_x = m_run->firstX;
        }

        const CurveSeries *m_series = nullptr;
        const Run *m_run = nullptr; // the current run, or the end of the runs
        const Run *m_runsEnd = nullptr;
        const CurveSample *m_sample = nullptr;
        const CurveSample *m_runEnd = nullptr;
        std::uint32_t m_x = 0;
        bool m_conductivity = false;
    };

    // The points in order of x.
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_runs.size()); }

    QString title;
    std::uint32_t seriesColour = 0; // 0xAARRGGBB

private:
    // The samples of a run that the sample list holds.
    std::pair<const CurveSample *, const CurveSample *> samplesOf(const Run &run) const
    {
        const std::size_t available = m_samples.size();
        const std::size_t first = std::min<std::size_t>(run.firstSample, available);
        const std::size_t end = std::min<std::size_t>(std::size_t(run.firstSample) + run.count, available);
        return {m_samples.data() + first, m_samples.data() + end};
    }

    Value m_value;
    CurveSamples m_samples;
    std::vector<Run> m_runs;
    mutable std::size_t m_size = 0; // when m_sizeKnown
    mutable bool m_sizeKnown = true;
    bool m_active = true;
};

// The two curves of a process chart: series 0 the temperature (left axis),
// series 1 the conductivity (right axis).
class CurveData
{
public:
    enum SeriesIndex { Temperature = 0, Conductivity = 1 };

    // The conductivity curve shows only once a log has switched it on.
    CurveData()
        : m_series{CurveSeries(CurveSeries::Value::Temperature),
                   CurveSeries(CurveSeries::Value::Conductivity)}
    {
        m_series[Conductivity].setActive(false);
    }

    CurveSeries &series(int index) { return m_series.at(std::size_t(index)); }
    const CurveSeries &series(int index) const { return m_series.at(std::size_t(index)); }
    CurveSeries &temperature() { return m_series[Temperature]; }
    CurveSeries &conductivity() { return m_series[Conductivity]; }
    const CurveSeries &temperature() const { return m_series[Temperature]; }
    const CurveSeries &conductivity() const { return m_series[Conductivity]; }

    // Removes all points of both series.
    void clearPoints();
    // The sample list that the points of both series refer to.
    void setSamples(const CurveSamples &samples);

private:
    std::array<CurveSeries, 2> m_series;
};
