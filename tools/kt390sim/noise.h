#pragma once

#include <cstdint>
#include <random>

namespace LogGen {

// Seeded random numbers for the generator. The standard distributions are not
// portable between standard libraries, so only the engine's raw output is
// used: the same seed gives the same logs on every platform.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_engine(seed) {}

    // A whole number from lo to hi, both included.
    int between(int lo, int hi)
    {
        if (hi <= lo)
            return lo;
        return lo + int(m_engine() % std::uint32_t(hi - lo + 1));
    }

    bool chance(int percent) { return between(0, 99) < percent; }

    std::uint32_t next() { return m_engine(); }

private:
    std::mt19937 m_engine;
};

} // namespace LogGen
