#pragma once

#include "curvesamples.h"
#include "logformat.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Turns sample records into curve samples a block at a time, and tells the
// reader on the way what it needs to know about the block: whether all of
// its records were samples, their checksum, and the range of the values the
// cycle evaluation looks at.
namespace SampleBlock {

constexpr std::size_t Records = 32;

struct Summary
{
    std::uint32_t sum = 0; // the records' contribution to the running sum
    std::uint8_t minType = 0;
    std::uint8_t maxType = 0;
    std::uint8_t minTemperature = 0;
    std::uint8_t maxTemperature = 0;
    std::uint8_t minPhaseGate = 0;

    bool allSamples() const { return minType == LogFormat::RecSample && maxType == LogFormat::RecSample; }
};

// The sample of a record, the record read as a little-endian number.
inline void store(std::uint64_t record, CurveSample *sample)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        static_assert(sizeof(CurveSample) == LogFormat::RecordSize &&
                          offsetof(CurveSample, temperature) == 0 &&
                          offsetof(CurveSample, conductivity) == 2 && offsetof(CurveSample, phaseGate) == 4 &&
                          offsetof(CurveSample, extraValue) == 5,
                      "a curve sample mirrors a sample record, with the temperature moved to byte 0");
        // Bytes 2 to 5 stay where they are and byte 1 moves to byte 0; the padding is 0.
        const std::uint64_t bits = (record & 0x0000ffffffff0000u) | ((record >> 8) & 0xffu);
        std::memcpy(static_cast<void *>(sample), &bits, sizeof bits);
    } else {
        CurveSample s;
        s.temperature = std::uint8_t(record >> 8);
        s.conductivity = std::uint16_t(record >> 16);
        s.phaseGate = std::uint8_t(record >> 32);
        s.extraValue = std::uint8_t(record >> 40);
        *sample = s;
    }
}

inline std::uint64_t readRecord(const unsigned char *record)
{
    std::uint64_t bits;
    std::memcpy(&bits, record, sizeof bits);
    return qFromLittleEndian(bits);
}

// Copies `Records` records at `records` into samples at `out`, whatever their
// types: the caller looks at the summary to know what the samples are worth.
Summary copy(const unsigned char *records, CurveSample *out);

// The same without vector instructions; copy() is this where the processor
// offers nothing faster.
Summary copyPortable(const unsigned char *records, CurveSample *out);

} // namespace SampleBlock
