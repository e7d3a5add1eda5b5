#include "curvedata.h"

void CurveSeries::clear()
{
    m_points.clear();
    m_labels.clear();
}

void CurveSeries::addPoint(double x, double y, const QString &label, std::uint32_t colour)
{
    // Compare the shared data first: the reader passes the same string object
    // for every point, so the common case costs no character comparison.
    if (m_labels.empty() ||
        (m_labels.back().constData() != label.constData() && m_labels.back() != label)) {
        m_labels.push_back(label);
    }
    m_points.push_back({x, y, colour, std::uint32_t(m_labels.size() - 1)});
}

void CurveData::clearPoints()
{
    for (CurveSeries &s : m_series)
        s.clear();
}
