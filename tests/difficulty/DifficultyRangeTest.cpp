#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/difficulty/DifficultyResults.h"
#include "tests/support/level/BoardSimulator.h"
#include "tests/support/level/LevelDifficulty.h"

namespace game {
namespace {

using testing_support::LevelDifficulty;
using testing_support::LevelStats;

// Every shipped level of the range (DIFFICULTY_LEVELS, "first-last"; all of them when unset) played
// by the reference players: the bot clears each one, and past the first five none falls to one
// volley. The measures go to the results folder for the curve test.
TEST(DifficultyRange, TheBotClearsEachLevelAndNoneFallsToOneVolley) {
    const auto range = DifficultyResults::RangeFromEnvironment();
    ASSERT_TRUE(range) << "DIFFICULTY_LEVELS must read first-last within 1-200";
    testing_support::BoardSimulator sim(false, 11);
    for (int level = range->first; level <= range->second; ++level) {
        const auto started = std::chrono::steady_clock::now();
        const LevelStats s = LevelDifficulty::Measure(sim, level, DifficultyResults::kRuns);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf(
            "level %3d: bot %s in %2d turns, %d rows to spare; traced game %d stars (%d points); best game %d "
            "stars (%d points); random %d/%d (best %d); sloppy %d/%d, %d with 3 stars (%.1f s)\n",
            level, s.botCleared ? "cleared" : "LOST", s.botTurns, s.botRowsToSpare, s.tracedStars,
            s.tracedScore, s.botStars, s.botScore, s.randomWins, s.randomRuns, s.randomBestScore, s.sloppyWins,
            s.sloppyRuns, s.sloppyThreeStars, seconds);
        EXPECT_FALSE(s.botStuck) << "level " << level;
        EXPECT_TRUE(s.botCleared) << "level " << level << " after " << s.botTurns << " turns";
        if (level > 5) {
            EXPECT_EQ(s.oneVolleyWins, 0) << "level " << level << " fell to a single volley";
        }
        std::string error;
        ASSERT_TRUE(DifficultyResults::Store(s, error)) << error;
    }
}

}  // namespace
}  // namespace game
