#pragma once

#include <cstdint>
#include <random>

#include "tests/support/level/ReferencePlayer.h"

namespace testing_support {

// A player who does not aim: a uniformly random legal angle each turn.
class RandomPlayer : public ReferencePlayer {
public:
    RandomPlayer(BoardDriver& sim, std::uint32_t seed) : ReferencePlayer(sim), rng_(seed) {}

    float ChooseAngle() override;

    // A number in [0, 1) from the generator's raw output, the same with every standard library
    // (the library's distributions are not).
    static float Unit(std::mt19937& rng) { return static_cast<float>(rng() >> 8) / 16777216.f; }

private:
    std::mt19937 rng_;
};

}  // namespace testing_support
