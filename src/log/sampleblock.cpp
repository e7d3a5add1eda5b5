/*
 * Copies a block of sample records into curve samples and, in the same pass, summarises it: the
 * records' checksum contribution and the ranges of the type, temperature and phase-gate bytes.
 * copy() uses SSE2 where the build target offers it and otherwise is copyPortable(); both map
 * bytes as store() does, and callers read the Summary to judge the block.
 */
#include "sampleblock.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define CORVANTA_SAMPLEBLOCK_SSE2 1
#endif

namespace SampleBlock {

using LogFormat::RecordSize;

Summary copyPortable(const unsigned char *records, CurveSample *out)
{
    Summary s;
    // The minima start at 0xff and the maxima at 0, so the first record sets both ends.
    s.minType = s.minTemperature = s.minPhaseGate = 0xff;
    for (std::size_t k = 0; k < Records; ++k) {
        const unsigned char *r = records + k * RecordSize;
        s.sum += LogFormat::recordChecksum(r);
        s.minType = std::min(s.minType, r[0]);
        s.maxType = std::max(s.maxType, r[0]);
        s.minTemperature = std::min(s.minTemperature, r[1]);
        s.maxTemperature = std::max(s.maxTemperature, r[1]);
        s.minPhaseGate = std::min(s.minPhaseGate, r[4]);
        store(readRecord(r), out + k);
    }
    return s;
}

#ifdef CORVANTA_SAMPLEBLOCK_SSE2

// Two records to a register. The smallest and largest byte at each position
// give the range of type, temperature and phase gate together; the 32-bit
// lanes add up to the checksum.
Summary copy(const unsigned char *records, CurveSample *out)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const __m128i middle = _mm_set1_epi64x(0x0000ffffffff0000);
    const __m128i lowByte = _mm_set1_epi64x(0xff);
    __m128i low = _mm_set1_epi8(-1);
    __m128i high = _mm_setzero_si128();
    __m128i sum = _mm_setzero_si128();
    auto *dst = reinterpret_cast<unsigned char *>(out);
    // Each step takes 16 bytes, two 8-byte records, so a block of 32 records takes 16 steps.
    for (std::size_t offset = 0; offset < Records * RecordSize; offset += 16) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i *>(records + offset));
        low = _mm_min_epu8(low, r);
        high = _mm_max_epu8(high, r);
        sum = _mm_add_epi32(sum, r);
        // Applies store()'s byte mapping to both records at once.
        const __m128i sample =
            _mm_or_si128(_mm_and_si128(r, middle), _mm_and_si128(_mm_srli_epi64(r, 8), lowByte));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + offset), sample);
    }
    // Folds the second record's bytes onto the first, so byte 0 holds the block's extreme type.
    low = _mm_min_epu8(low, _mm_srli_si128(low, 8));
    high = _mm_max_epu8(high, _mm_srli_si128(high, 8));
    sum = _mm_add_epi32(sum, _mm_srli_si128(sum, 8));
    // Two folds add the four 32-bit lanes into lane 0.
    sum = _mm_add_epi32(sum, _mm_srli_si128(sum, 4));

    unsigned char lowBytes[16];
    unsigned char highBytes[16];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lowBytes), low);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(highBytes), high);
    Summary s;
    s.sum = std::uint32_t(_mm_cvtsi128_si32(sum));
    s.minType = lowBytes[0];
    s.maxType = highBytes[0];
    s.minTemperature = lowBytes[1];
    s.maxTemperature = highBytes[1];
    s.minPhaseGate = lowBytes[4];
    return s;
}

#else

Summary copy(const unsigned char *records, CurveSample *out)
{
    return copyPortable(records, out);
}

#endif

} // namespace SampleBlock
