#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>

#include <cstddef>
#include <cstdint>
#include <memory>

// One temperature/conductivity measurement of a log, in file order. Eight
// bytes wide with the fields where a sample record has them (only the
// temperature one byte earlier), so that the reader turns a record into a
// sample with a few operations on one 64-bit word.
struct alignas(8) CurveSample
{
    std::uint8_t temperature = 0;   // °C
    std::uint16_t conductivity = 0; // µS/cm; 0 means no value
    std::uint8_t phaseGate = 0;     // below 10 ends the cleaning phase of the cycle evaluation
    std::uint8_t extraValue = 0;    // kept, not evaluated

    friend bool operator==(const CurveSample &a, const CurveSample &b)
    {
        return a.temperature == b.temperature && a.conductivity == b.conductivity &&
               a.phaseGate == b.phaseGate && a.extraValue == b.extraValue;
    }
    friend bool operator!=(const CurveSample &a, const CurveSample &b) { return !(a == b); }
};

// The curve samples of one log in file order. Implicitly shared, like Qt's
// containers: a copy shares the samples, and the first change to a shared
// list gives that list samples of its own. The chart keeps the list its
// points come from this way, and the caller's list stays free to change.
class CurveSamples
{
public:
    using value_type = CurveSample;
    using const_iterator = const CurveSample *;

    std::size_t size() const { return m_d ? m_d->size : 0; }
    bool empty() const { return size() == 0; }
    const CurveSample &operator[](std::size_t index) const
    {
        Q_ASSERT(index < size());
        return m_d->samples[index];
    }
    const CurveSample *data() const { return m_d ? m_d->samples.get() : nullptr; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }

    // Empties the list. Its memory is kept for the next samples unless
    // another list shares it.
    void clear();
    void append(const CurveSample &sample);
    // Makes the list `count` samples long, for a writer that sets the samples
    // itself: the samples up to the old length are kept, the new ones hold no
    // particular values. Returns the first sample.
    CurveSample *resizeForOverwrite(std::size_t count);

    friend bool operator==(const CurveSamples &a, const CurveSamples &b);
    friend bool operator!=(const CurveSamples &a, const CurveSamples &b) { return !(a == b); }

private:
    struct Data : QSharedData
    {
        std::unique_ptr<CurveSample[]> samples;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };
    // Samples of its own, with room for at least `capacity`.
    void makeWritable(std::size_t capacity);

    QExplicitlySharedDataPointer<Data> m_d;
};
