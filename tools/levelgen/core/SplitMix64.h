#pragma once

#include <cstdint>

namespace levelgen {

// A tiny generator of our own, so the level files never depend on the standard library's
// distributions (which differ between implementations).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform enough in [0, n) for level design; n must be positive.
    int Below(int n);
    // Inclusive range [lo, hi].
    int Range(int lo, int hi);
    // True with a chance of perMille / 1000.
    bool Chance(int perMille);

private:
    std::uint64_t state_;
};

}  // namespace levelgen
