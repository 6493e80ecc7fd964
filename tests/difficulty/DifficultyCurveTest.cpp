#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/difficulty/DifficultyResults.h"
#include "tests/difficulty/DifficultyTable.h"

namespace game {
namespace {

// The measures the range tests left, as the table of bands the README shows; every band must keep
// its ranges.
TEST(DifficultyCurve, EveryBandKeepsItsRange) {
    std::vector<testing_support::LevelStats> levels;
    for (int level = 1; level <= 200; ++level) {
        std::string error;
        auto stats = DifficultyResults::Load(level, error);
        ASSERT_TRUE(stats) << error;
        levels.push_back(*stats);
    }
    const DifficultyTable table(std::move(levels));
    std::printf("%s", table.Markdown().c_str());
    for (const std::string& fault : table.Faults()) {
        ADD_FAILURE() << fault;
    }
}

}  // namespace
}  // namespace game
