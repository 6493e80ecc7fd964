#pragma once

#include <cstdint>

namespace game {

// What the scene-loading overlay shows.
enum class TransitionState : std::int32_t {
    None = 0,
    Ilvo = 1,
    Hint = 2,
    Pinwheel = 3,
    Treasure = 4,
    Treehouse = 5,
    InitialSplash = 6,
    ProgressSplash = 7,
    LifeChallenge = 8,
    RandomRotor = 9,
    SaveYourProgress = 10,
};

}  // namespace game
