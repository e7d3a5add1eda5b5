#include "sha256.h"

#include <QCryptographicHash>
#include <QtGlobal>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define CORVANTA_SHA256_X86 1
#include <immintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#else
#define CORVANTA_SHA256_X86 0
#endif

// GCC and Clang only emit the SHA instructions in functions that ask for
// them; the rest of the program keeps the baseline instruction set, so the
// same binary still runs on processors without them.
#if CORVANTA_SHA256_X86 && (defined(__GNUC__) || defined(__clang__))
#define CORVANTA_TARGET_SHA __attribute__((target("sha,sse4.1,ssse3")))
#else
#define CORVANTA_TARGET_SHA
#endif

namespace Sha256 {
namespace {

constexpr std::uint32_t kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

#if CORVANTA_SHA256_X86

alignas(16) constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

bool cpuHasShaNi()
{
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 11
    __builtin_cpu_init();
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1") &&
           __builtin_cpu_supports("ssse3");
#else
    unsigned int leaf1[4] = {};
    unsigned int leaf7[4] = {};
#if defined(_MSC_VER)
    int regs[4];
    __cpuid(regs, 0);
    if (regs[0] < 7)
        return false;
    __cpuid(regs, 1);
    for (int i = 0; i < 4; ++i)
        leaf1[i] = unsigned(regs[i]);
    __cpuidex(regs, 7, 0);
    for (int i = 0; i < 4; ++i)
        leaf7[i] = unsigned(regs[i]);
#else
    if (__get_cpuid_max(0, nullptr) < 7)
        return false;
    __cpuid(1, leaf1[0], leaf1[1], leaf1[2], leaf1[3]);
    __cpuid_count(7, 0, leaf7[0], leaf7[1], leaf7[2], leaf7[3]);
#endif
    const bool ssse3 = leaf1[2] & (1u << 9);
    const bool sse41 = leaf1[2] & (1u << 19);
    const bool sha = leaf7[1] & (1u << 29);
    return ssse3 && sse41 && sha;
#endif
}

// The instructions keep the eight working variables in two registers, A B E F
// and C D G H (A and C in the top lane), and run two rounds per step: the
// register with C D G H comes back holding the new A B E F, and the old
// A B E F is the new C D G H. So the two registers swap roles every two rounds
// and are back in place after each group of four.
CORVANTA_TARGET_SHA void compressShaNi(std::uint32_t state[8], const unsigned char *data, std::size_t blocks)
{
    // The message words are big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);

    __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i *>(state));
    __m128i efgh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(state + 4));
    abcd = _mm_shuffle_epi32(abcd, 0xB1);             // B A D C, lowest lane first
    efgh = _mm_shuffle_epi32(efgh, 0x1B);             // H G F E
    __m128i abef = _mm_alignr_epi8(abcd, efgh, 8);    // F E B A
    __m128i cdgh = _mm_blend_epi16(efgh, abcd, 0xF0); // H G D C

    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;

        // w[g % 4] holds the words 4g .. 4g+3 of the schedule while group g runs.
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] =
                _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16 * i)), byteSwap);

#if defined(__GNUC__)
#pragma GCC unroll 16
#endif
        for (int g = 0; g < 16; ++g) {
            if (g >= 4) {
                // W[t] = s1(W[t-2]) + W[t-7] + s0(W[t-15]) + W[t-16]; msg1 adds the
                // s0 terms, the shifted pair supplies W[t-7], msg2 the s1 terms.
                const __m128i older = _mm_sha256msg1_epu32(w[g & 3], w[(g + 1) & 3]);
                const __m128i back7 = _mm_alignr_epi8(w[(g + 3) & 3], w[(g + 2) & 3], 4);
                w[g & 3] = _mm_sha256msg2_epu32(_mm_add_epi32(older, back7), w[(g + 3) & 3]);
            }
            const __m128i wk =
                _mm_add_epi32(w[g & 3], _mm_load_si128(reinterpret_cast<const __m128i *>(kRound + 4 * g)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
        }

        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    const __m128i abef2 = _mm_shuffle_epi32(abef, 0x1B); // A B E F
    const __m128i cdgh2 = _mm_shuffle_epi32(cdgh, 0xB1); // G H C D
    abcd = _mm_blend_epi16(abef2, cdgh2, 0xF0);
    efgh = _mm_alignr_epi8(cdgh2, abef2, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), abcd);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state + 4), efgh);
}

#endif // CORVANTA_SHA256_X86

bool shaNiAvailable()
{
#if CORVANTA_SHA256_X86
    static const bool available = cpuHasShaNi();
    return available;
#else
    return false;
#endif
}

void compressBlocks(std::uint32_t state[8], const unsigned char *data, std::size_t blocks)
{
#if CORVANTA_SHA256_X86
    compressShaNi(state, data, blocks);
#else
    Q_UNUSED(state);
    Q_UNUSED(data);
    Q_UNUSED(blocks);
    Q_UNREACHABLE();
#endif
}

Implementation chooseImplementation()
{
    if (qgetenv("CORVANTA_SHA256").trimmed().toLower() == "qt")
        return Implementation::Qt;
    return shaNiAvailable() ? Implementation::ShaNi : Implementation::Qt;
}

} // namespace

bool isAvailable(Implementation impl)
{
    return impl == Implementation::Qt || shaNiAvailable();
}

const char *name(Implementation impl)
{
    return impl == Implementation::ShaNi ? "sha-ni" : "qt";
}

Implementation defaultImplementation()
{
    static const Implementation chosen = chooseImplementation();
    return chosen;
}

const char *implementation()
{
    return name(defaultImplementation());
}

QByteArray hash(QByteArrayView data)
{
    return hash(data, defaultImplementation());
}

QByteArray hash(QByteArrayView data, Implementation impl)
{
    if (impl == Implementation::Qt || !shaNiAvailable())
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    Hasher hasher(Implementation::ShaNi);
    hasher.addData(data);
    return hasher.result();
}

QByteArray hashHex(QByteArrayView data)
{
    return hash(data).toHex();
}

Hasher::Hasher() : Hasher(defaultImplementation()) {}

Hasher::Hasher(Implementation impl) : m_impl(isAvailable(impl) ? impl : Implementation::Qt)
{
    reset();
}

Hasher::~Hasher() = default;

void Hasher::reset()
{
    if (m_impl == Implementation::Qt) {
        if (m_qt)
            m_qt->reset();
        else
            m_qt = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
        return;
    }
    std::memcpy(m_state, kInitialState, sizeof m_state);
    m_pendingSize = 0;
    m_length = 0;
}

void Hasher::addData(QByteArrayView data)
{
    if (m_qt) {
        m_qt->addData(data);
        return;
    }
    if (data.isEmpty())
        return;
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    std::size_t n = std::size_t(data.size());
    m_length += n;
    if (m_pendingSize > 0) {
        const std::size_t take = qMin(n, std::size_t(64 - m_pendingSize));
        std::memcpy(m_pending + m_pendingSize, p, take);
        m_pendingSize += int(take);
        p += take;
        n -= take;
        if (m_pendingSize < 64)
            return;
        compressBlocks(m_state, m_pending, 1);
        m_pendingSize = 0;
    }
    // Whole blocks straight from the caller's buffer, without a copy.
    if (n >= 64) {
        compressBlocks(m_state, p, n / 64);
        p += n / 64 * 64;
        n %= 64;
    }
    if (n > 0)
        std::memcpy(m_pending, p, n);
    m_pendingSize = int(n);
}

QByteArray Hasher::result() const
{
    if (m_qt)
        return m_qt->result();

    // The padding: a one bit, zeros up to 8 bytes short of a block boundary,
    // and the message length in bits, big-endian. One block, or two when the
    // pending bytes leave no room for the length.
    std::uint32_t state[8];
    std::memcpy(state, m_state, sizeof state);
    unsigned char tail[128] = {};
    std::memcpy(tail, m_pending, std::size_t(m_pendingSize));
    tail[m_pendingSize] = 0x80;
    const std::size_t tailSize = m_pendingSize + 1 + 8 <= 64 ? 64 : 128;
    const std::uint64_t bits = m_length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compressBlocks(state, tail, tailSize / 64);

    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = char(state[i] >> 24);
        digest[4 * i + 1] = char(state[i] >> 16);
        digest[4 * i + 2] = char(state[i] >> 8);
        digest[4 * i + 3] = char(state[i]);
    }
    return digest;
}

} // namespace Sha256
