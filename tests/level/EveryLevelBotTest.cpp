#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/level/board/BoardManager.h"
#include "tests/support/level/AimingBot.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

// Every shipped level, played by the aiming bot, must be cleared before the rows reach the bottom.
// The levels are split into ranges that CTest runs side by side.
struct LevelRange {
    int first;
    int last;
};

class EveryLevelBotTest : public ::testing::TestWithParam<LevelRange> {};

TEST_P(EveryLevelBotTest, TheBotClearsEveryLevel) {
    testing_support::BoardSimulator sim(false, 11);
    for (int level = GetParam().first; level <= GetParam().last; ++level) {
        ASSERT_TRUE(sim.Load(level)) << "level " << level;
        testing_support::AimingBot bot(sim);
        const auto result = bot.Play();
        std::printf("level %3d: %s in %d turns\n", level, result.cleared ? "cleared" : "LOST", result.turns);
        EXPECT_FALSE(result.stuck) << "level " << level;
        EXPECT_TRUE(result.cleared) << "level " << level << " after " << result.turns << " turns";
        // Past the first few, no level falls to a single volley.
        if (level > 5) {
            EXPECT_GT(result.turns, 1) << "level " << level;
        }
    }
}

std::string RangeName(const ::testing::TestParamInfo<LevelRange>& info) {
    return "Levels" + std::to_string(info.param.first) + "to" + std::to_string(info.param.last);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevelBotTest,
                         ::testing::Values(LevelRange{1, 25}, LevelRange{26, 50}, LevelRange{51, 70},
                                           LevelRange{71, 90}, LevelRange{91, 105}, LevelRange{106, 120},
                                           LevelRange{121, 135}, LevelRange{136, 150}, LevelRange{151, 163},
                                           LevelRange{164, 176}, LevelRange{177, 188}, LevelRange{189, 200}),
                         RangeName);

}  // namespace
}  // namespace game
