/*
 * Checks what the boosters chosen before a level do to the board when it opens, and that each
 * chosen one is taken from the stock. Start buys one of each, stores the selection and opens the
 * level, so a stock of 0 afterwards means exactly one was used. The tests then count the special
 * bricks placed, compare the rows before and after the lift, or count the balls before and after
 * the first volley.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/inventory/InventoryHelper.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/level/TestLevels.h"

namespace game {
namespace {

using T = InventoryItemType;

// Rows 0 and 1 full; rows 2 and 3 with bricks in the first four columns, so the last five cells of
// each are empty cells whose row and column hold two must-clear bricks: ten candidates.
LevelData TenCandidates() {
    // Cell (4, 2) is one of the ten: its row holds four bricks and its column holds two, in rows 0
    // and 1. The short rows are padded with empty cells by MakeLevel, which gives five such cells
    // in each of two rows.
    const std::vector<int> full(9, 4);
    return level_test::MakeLevel({full, full, {4, 4, 4, 4}, {4, 4, 4, 4}}, 3);
}

class PreLevelBoosterTest : public level_test::LevelFlowFixture {
protected:
    // The selection must be in place before the level opens, because opening it applies and clears
    // the list. The stock is filled first, since the list is moved away afterwards.
    void Start(const LevelData& data, std::vector<T> chosen) {
        for (T type : chosen) {
            HelperLocator::InventoryHelper().BoosterBought(type, 1);
        }
        LevelManager::SelectedInGameBoosters = std::move(chosen);
        level().OpenSelectedLevel(data, false, "Automatic");
    }
    int Placed() const {
        int n = 0;
        for (const auto& b : game::BoardManager::Instance()->Blocks()) {
            // The test levels contain plain bricks alone, so any brick of these types was put
            // there by a booster.
            n += b && (b->TT() == TileType::ROWHIT || b->TT() == TileType::COLUMNHIT ||
                       b->TT() == TileType::BALLADD || b->TT() == TileType::CROSSBOMB)
                     ? 1
                     : 0;
        }
        return n;
    }
    std::vector<int> Rows() {
        std::vector<int> rows;
        for (const auto& b : board().Blocks()) {
            if (b && IsMustClearTileType(static_cast<int>(b->TT()))) {
                // Heights are kept in board order, so two calls can be compared brick by brick.
                rows.push_back(b->Height());
            }
        }
        return rows;
    }
    static int Stock(T type) { return HelperLocator::InventoryHelper().GetInventoryItemCount(type); }
};

TEST_F(PreLevelBoosterTest, PuzzleFillsFiveOfTenQualifyingCellsAndIsUsedUpOnce) {
    Start(TenCandidates(), {T::Puzzle});
    EXPECT_EQ(Placed(), 5);
    EXPECT_TRUE(LevelManager::SelectedInGameBoosters.empty());
    EXPECT_EQ(Stock(T::Puzzle), 0);
    // The placed cells enter with the crown and then stand at the board's brick scale.
    frames.Run(2.0);
    for (const auto& b : board().Blocks()) {
        if (b && b->TT() == TileType::ROWHIT) {
            EXPECT_NEAR(b->transform()->localScale().x, GameConstants::BlockScale, 1e-4f);
        }
    }
}

TEST_F(PreLevelBoosterTest, TntTurnsTwoPlainBricksIntoCrossBombs) {
    Start(TenCandidates(), {T::Tnt});
    EXPECT_EQ(Placed(), 2);
    EXPECT_EQ(Stock(T::Tnt), 0);
}

TEST_F(PreLevelBoosterTest, ASelectionWithNoEffectIsStillUsedUp) {
    // One row: no cell has two must-clear bricks in its column.
    Start(level_test::MakeLevel({{4, 4, 4, 4}}, 3), {T::Puzzle, T::Tnt});
    // Nothing is placed, yet the stock and the selection below must be empty all the same.
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(Stock(T::Puzzle), 0);
    EXPECT_EQ(Stock(T::Tnt), 0);
    EXPECT_TRUE(LevelManager::SelectedInGameBoosters.empty());
}

TEST_F(PreLevelBoosterTest, TheTimerLiftsTheRowsAtPointNineSecondsOrOnePointNineAfterAChangedTile) {
    struct Case {
        std::vector<T> chosen;
        double before;
        double after;
    };
    // Each pair brackets the lift: still at 0.8 s and done by 1.0 s alone, still at 1.8 s and done
    // by 2.0 s with a second booster that changes tiles.
    for (const Case& c : {Case{{T::Timer}, 0.8, 1.0}, Case{{T::Timer, T::Tnt}, 1.8, 2.0}}) {
        Start(TenCandidates(), c.chosen);
        // Read after the level has opened, so tiles changed by the other booster are already part
        // of the starting picture.
        const std::vector<int> start = Rows();
        frames.Run(c.before);
        EXPECT_EQ(Rows(), start) << c.chosen.size();
        frames.Run(c.after - c.before);
        // Each brick must rise by exactly one row; a second lift or a brick left behind breaks the
        // match.
        std::vector<int> lifted = start;
        std::for_each(lifted.begin(), lifted.end(), [](int& r) { ++r; });
        EXPECT_EQ(Rows(), lifted) << c.chosen.size();
        EXPECT_EQ(Stock(T::Timer), 0);
    }
}

TEST_F(PreLevelBoosterTest, AddBallsGivesFiftyBallsForTheFirstVolleyOnly) {
    Start(TenCandidates(), {T::AddBalls});
    const auto balls = [this] { return static_cast<int>(board().BallList().size()); };
    EXPECT_EQ(balls(), 3);
    frames.Run(1.2);
    EXPECT_EQ(balls(), 53);
    board().MoveAsJoystickUp(80.f);
    // The volley is over once the balls are home and the bricks have moved down, so both states
    // are waited out; the frame limit keeps a stuck volley from hanging the test.
    for (int i = 0; i < 6000 && (board().State() == STATE::MOVE_BALL || board().State() == STATE::MOVE_BLOCK);
         ++i) {
        frames.Step();
    }
    frames.Run(0.2);
    // The fifty extra balls are gone: 53 goes back to the level's own 3.
    EXPECT_EQ(balls(), 3);
    EXPECT_EQ(Stock(T::AddBalls), 0);
}

}  // namespace
}  // namespace game
