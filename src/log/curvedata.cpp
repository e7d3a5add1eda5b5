#include "curvedata.h"

#include <algorithm>

void CurveSeries::clear()
{
    m_xs.clear();
    m_ys.clear();
    m_runs.clear();
}

const CurveSeries::Run &CurveSeries::run(std::size_t pointIndex) const
{
    Q_ASSERT(pointIndex < m_xs.size() && !m_runs.empty());
    const auto next = std::upper_bound(m_runs.begin(), m_runs.end(), pointIndex,
                                       [](std::size_t index, const Run &r) { return index < r.firstPoint; });
    return *(next - 1);
}

void CurveData::clearPoints()
{
    for (CurveSeries &s : m_series)
        s.clear();
}
