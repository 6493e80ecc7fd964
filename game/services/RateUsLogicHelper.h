#pragma once

#include <array>

namespace game {

// After which won levels the game asks the player to rate it, and the player's answers, kept in the
// framework store: asked at each rate level reached while online until one acceptance or five
// refusals. Main thread only.
class RateUsLogicHelper {
public:
    RateUsLogicHelper() = delete;

    static constexpr int kMaxCancels = 5;
    static constexpr std::array<int, 43> RateLevels = {
        9,    28,   52,   72,   99,   127,  152,  187,  235,  277,  310,  356,  388,  427,  479,
        512,  552,  583,  638,  676,  714,  744,  800,  840,  880,  915,  957,  1000, 1024, 1063,
        1116, 1147, 1199, 1226, 1280, 1306, 1351, 1382, 1426, 1462, 1503, 1547, 1593};
    // The in-game prompt's shorter list; nothing consults it.
    static constexpr std::array<int, 25> InGameRateLevels = {9,   28,  52,  72,   99,   127,  152, 187, 235,
                                                             277, 310, 356, 388,  427,  479,  552, 638, 714,
                                                             800, 880, 957, 1116, 1280, 1426, 1593};

    static bool ShouldDisplay(int wonLevel);
    static bool ShouldDisplayForLevel(int level);
    static bool IsLevelForNative(int level);
    static void RateUsConfirm();
    static void RateUsCancel();
};

}  // namespace game
