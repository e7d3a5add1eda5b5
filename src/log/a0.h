#pragma once

#include "curvesamples.h"

#include <array>
#include <cstdint>

// The A0 value of a moist-heat disinfection as EN ISO 15883-1 defines it
// (z = 10 K, reference 80 °C): every second at temperature T counts
// 10^((T - 80) / 10) seconds, from 65 °C on. The controller reports its own
// value; the program works one out from the curve to check it against.
namespace A0 {

// Samples below this temperature (°C) add nothing.
constexpr std::uint8_t CountsFrom = 65;

// Equivalent seconds at 80 °C of one second at each temperature (whole
// degrees, the index); 0 below CountsFrom.
const std::array<double, 256> &weights();

// The weights of the samples from `first` to `end` added up: their A0
// when each sample lasts one second. Four sums side by side, because one
// would make every addition wait for the one before.
inline double sumOfWeights(const CurveSample *first, const CurveSample *end)
{
    const std::array<double, 256> &w = weights();
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (; end - first >= 4; first += 4) {
        s0 += w[first[0].temperature];
        s1 += w[first[1].temperature];
        s2 += w[first[2].temperature];
        s3 += w[first[3].temperature];
    }
    for (; first != end; ++first)
        s0 += w[first->temperature];
    return (s0 + s1) + (s2 + s3);
}

} // namespace A0
