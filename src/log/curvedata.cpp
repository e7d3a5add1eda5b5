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
    // A run that goes on where the last one ended, with the same label and
    // colour, only grows it. The label is compared by its shared data first:
    // the reader passes the same string every time.
    if (!m_runs.empty()) {
        Run &last = m_runs.back();
        if (std::size_t(last.firstSample) + last.count == firstSample && last.firstX + last.count == firstX &&
            last.colour == colour && (last.label.constData() == label.constData() || last.label == label)) {
            last.count += std::uint32_t(count);
            m_size += count;
            m_sizeKnown = m_sizeKnown && m_value == Value::Temperature;
            return;
        }
    }
    m_runs.push_back({std::uint32_t(firstSample), std::uint32_t(count), firstX, colour, label});
    m_size += count;
    m_sizeKnown = m_sizeKnown && m_value == Value::Temperature;
}

void CurveSeries::setSamples(const CurveSamples &samples)
{
    m_samples = samples;
    const std::size_t available = std::size_t(m_samples.size());
    for (Run &run : m_runs)
        run.count = std::uint32_t(std::min<std::size_t>(run.count, available - std::min<std::size_t>(available, run.firstSample)));
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(), [](const Run &run) { return run.count == 0; }),
                 m_runs.end());
    m_sizeKnown = false;
}

std::size_t CurveSeries::size() const
{
    if (!m_sizeKnown) {
        std::size_t points = 0;
        for (const Run &run : m_runs) {
            if (m_value == Value::Temperature) {
                points += run.count;
                continue;
            }
            const CurveSample *sample = m_samples.data() + run.firstSample;
            for (const CurveSample *end = sample + run.count; sample != end; ++sample)
                points += sample->conductivity != 0;
        }
        m_size = points;
        m_sizeKnown = true;
    }
    return m_size;
}

CurvePoint CurveSeries::const_iterator::operator*() const
{
    const Run &run = m_series->m_runs[m_run];
    const CurveSample &sample = m_series->m_samples[run.firstSample + m_offset];
    return {double(run.firstX + m_offset), m_series->y(sample), run.label, run.colour};
}

void CurveSeries::const_iterator::settle()
{
    const std::vector<Run> &runs = m_series->m_runs;
    for (; m_run < runs.size(); ++m_run, m_offset = 0) {
        const Run &run = runs[m_run];
        for (; m_offset < run.count; ++m_offset) {
            if (m_series->isPoint(m_series->m_samples[run.firstSample + m_offset]))
                return;
        }
    }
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
