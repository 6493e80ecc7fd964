/*
 * Checks the sweep of unclaimed streak chests against a small hand-built table: every case pairs a
 * reached streak and a set of claimed flags with the rewards expected back, and the yes/no query
 * has to agree with whether that list is empty.
 */
#include "game/meta/common/SeasonRewards.h"

#include <gtest/gtest.h>

#include "game/services/data/WinStreakData.h"
#include "game/services/persistence/SaveData.h"

namespace game {
namespace {

using T = InventoryItemType;

WinStreakInfo Box(int streak, T type, int amount) {
    WinStreakInfo box;
    box.streak = streak;
    box.rewards.push_back(RewardInfo{static_cast<int>(type), amount});
    return box;
}

// A ladder of three steps: a chest at 2 and the grand chest at the top.
TEST(SeasonRewardsTest, TheStreakSweepTakesTheGrandChestOnlyOnceReachedAndUnclaimed) {
    WinStreakData table;
    table.total_streak = 3;
    table.Win_streak.push_back(Box(2, T::Hammer, 1));
    table.Win_streak.push_back(Box(3, T::Coin, 300));

    struct Case {
        int reached;
        std::vector<bool> claimed;
        SeasonRewards::Rewards swept;
    };
    // The flags follow the order of the table's boxes, so {true, false} at 3 leaves only the 300
    // coins; a streak of 9, past the total of 3, still yields the grand chest once.
    const Case cases[] = {
        {1, {false, false}, {}},
        {2, {false, false}, {{T::Hammer, 1}}},
        {3, {false, false}, {{T::Hammer, 1}, {T::Coin, 300}}},
        {3, {true, false}, {{T::Coin, 300}}},
        {3, {true, true}, {}},
        {9, {true, false}, {{T::Coin, 300}}},
    };
    for (const Case& c : cases) {
        SaveData sd;
        sd.WinStreakBox = c.claimed;
        EXPECT_EQ(SeasonRewards::UnclaimedStreakRewards(sd, table, c.reached), c.swept)
            << "reached " << c.reached;
        EXPECT_EQ(SeasonRewards::StreakHasUnclaimed(sd, table, c.reached), !c.swept.empty())
            << "reached " << c.reached;
    }
}

}  // namespace
}  // namespace game
