#pragma once

#include <cstdint>

namespace game {

// Short clips for level results and offers, each the library field of its name followed by Clip.
enum class Stingers : std::int32_t {
    StingerBoosterUnlocked = 0,
    StingerEndGameOfferIntro = 1,
    StingerEndGameOfferAccepted = 2,
    StingerLevelComplete = 3,
    StingerLevelFailed = 4,
    StingerCelebration = 5,
    StingerLogo = 6,
};

}  // namespace game
