/*
 * Steps a 64-bit state by a constant and scrambles a copy of it, so equal seeds give equal
 * sequences.
 */
#include "tools/levelgen/core/SplitMix64.h"

namespace levelgen {

std::uint64_t SplitMix64::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SplitMix64::Below(int n) {
    // Returns without drawing, so the sequence does not advance; Chance, by contrast, draws every
    // time.
    if (n <= 1) {
        return 0;
    }
    return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

int SplitMix64::Range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    return lo + Below(hi - lo + 1);
}

bool SplitMix64::Chance(int perMille) {
    return Below(1000) < perMille;
}

}  // namespace levelgen
