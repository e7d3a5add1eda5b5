#include "curvedata.h"

#include <algorithm>

void CurveSeries::clear()
{
    m_samples = CurveSamples();
    m_runs.clear();
    m_size = 0;
    m_sizeKnown = true;
}

void CurveSeries::addSamplePoints(std::size_t firstSample, std::size_t count, std::uint32_t firstX,
                                  const QString &label, std::uint32_t colour)
{
    if (count == 0)
        return;
    m_sizeKnown = false;
    // A run that goes on where the last one ended, with the same label and
    // colour, only grows it. The label is compared by its shared data first:
    // the reader passes the same string every time.
    if (!m_runs.empty()) {
        Run &last = m_runs.back();
        if (std::size_t(last.firstSample) + last.count == firstSample && last.firstX + last.count == firstX &&
            last.colour == colour && (last.label.constData() == label.constData() || last.label == label)) {
            last.count += std::uint32_t(count);
            return;
        }
    }
    m_runs.push_back({std::uint32_t(firstSample), std::uint32_t(count), firstX, colour, label});
}

void CurveSeries::setSamples(const CurveSamples &samples)
{
    m_samples = samples;
    m_sizeKnown = false;
}

std::size_t CurveSeries::size() const
{
    if (!m_sizeKnown) {
        std::size_t points = 0;
        for (const Run &run : m_runs) {
            const auto [first, end] = samplesOf(run);
            if (m_value == Value::Temperature) {
                points += std::size_t(end - first);
                continue;
            }
            for (const CurveSample *sample = first; sample != end; ++sample)
                points += sample->conductivity != 0 ? 1 : 0;
        }
        m_size = points;
        m_sizeKnown = true;
    }
    return m_size;
}

void CurveData::clearPoints()
{
    for (CurveSeries &s : m_series)
        s.clear();
}

void CurveData::setSamples(const CurveSamples &samples)
{
    for (CurveSeries &s : m_series)
        s.setSamples(samples);
}
