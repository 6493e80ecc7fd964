#pragma once

#include <cstdint>
#include <random>

#include "tests/support/level/AimingBot.h"

namespace testing_support {

// A careless player: the bot's traced angle (it tries no volleys), off by up to a given number of degrees
// either way.
class SloppyPlayer : public AimingBot {
public:
    static constexpr float kDefaultNoise = 15.f;

    SloppyPlayer(BoardDriver& sim, std::uint32_t seed, float noiseDegrees = kDefaultNoise)
        : AimingBot(sim), rng_(seed), noise_(noiseDegrees) {}

    float ChooseAngle() override;

private:
    std::mt19937 rng_;
    float noise_;
};

}  // namespace testing_support
