#pragma once

#include <optional>
#include <string>
#include <utility>

#include "tests/support/level/LevelDifficulty.h"

namespace game {

// The results folder the range tests write and the curve test reads: one file per level holding its
// measure and a hash of the level file it was taken on, so a measure of an older file is never read.
class DifficultyResults {
public:
    static constexpr testing_support::LevelDifficulty::Runs kRuns{4, 3};

    // The levels named by DIFFICULTY_LEVELS ("first-last"), 1 to 200 when it is unset; none when it
    // does not read as a range within the game.
    static std::optional<std::pair<int, int>> RangeFromEnvironment();
    static bool Store(const testing_support::LevelStats& stats, std::string& error);
    // The measure of the level as it ships now; none (and why) when missing or stale.
    static std::optional<testing_support::LevelStats> Load(int level, std::string& error);
};

}  // namespace game
