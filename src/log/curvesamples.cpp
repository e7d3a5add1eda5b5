/*
 * Keeps the shared sample storage of CurveSamples writable: each change first goes through
 * makeWritable, which gives the list storage of its own when another list shares it or when room
 * runs short.
 */
#include "curvesamples.h"

#include <algorithm>

void CurveSamples::clear()
{
    if (!m_d)
        return;
    // Only an unshared list is emptied in place, keeping its memory; a shared one drops its
    // reference, so the other list keeps its samples.
    if (m_d->ref.loadRelaxed() == 1)
        m_d->size = 0;
    else
        m_d.reset();
}

void CurveSamples::append(const CurveSample &sample)
{
    // From an empty list the first room is 16 samples; a full list of 16 grows to 16 + 8 + 1 = 25.
    const std::size_t count = size();
    // Growth by half again keeps appending one by one linear.
    if (!m_d || m_d->ref.loadRelaxed() != 1 || m_d->capacity == count)
        makeWritable(std::max<std::size_t>(16, count + count / 2 + 1));
    m_d->samples[count] = sample;
    m_d->size = count + 1;
}

CurveSample *CurveSamples::resizeForOverwrite(std::size_t count)
{
    makeWritable(count);
    m_d->size = count;
    return m_d->samples.get();
}

void CurveSamples::makeWritable(std::size_t capacity)
{
    if (m_d && m_d->ref.loadRelaxed() == 1 && m_d->capacity >= capacity)
        return;
    const std::size_t keep = size();
    QExplicitlySharedDataPointer<Data> fresh(new Data);
    fresh->capacity = std::max(capacity, keep);
    fresh->samples.reset(new CurveSample[fresh->capacity]);
    if (keep != 0)
        std::copy(m_d->samples.get(), m_d->samples.get() + keep, fresh->samples.get());
    fresh->size = keep;
    m_d = fresh;
}

bool operator==(const CurveSamples &a, const CurveSamples &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
