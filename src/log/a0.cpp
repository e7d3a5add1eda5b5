/*
 * Builds once, on first use, the per-degree A0 weight table that sumOfWeights reads.
 */
#include "a0.h"

#include <cmath>

namespace A0 {

const std::array<double, 256> &weights()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> w{};
        // Entries below CountsFrom stay 0; at 90 °C the weight is 10^1 = 10.
        for (int t = CountsFrom; t < 256; ++t)
            w[std::size_t(t)] = std::pow(10.0, (t - 80) / 10.0);
        return w;
    }();
    return table;
}

} // namespace A0
