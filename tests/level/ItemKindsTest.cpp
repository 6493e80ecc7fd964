/*
 * Calls OnTrigger directly on tiles found with TileAt, rather than waiting for a ball to reach
 * them, and checks the board after the frame or the turn. Tests that need a running turn fire a
 * shot first, and RunUntilTurnEnds then lets the turn end act on what the triggers left.
 * ItemUndoTest binds a player with coins before loading and binds a fresh one again afterwards.
 */
#include <gtest/gtest.h>

#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/bricks/BallAddBlock.h"
#include "game/level/bricks/MoveUpBlock.h"
#include "game/level/bricks/RowHitBlock.h"
#include "tests/level/KindLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::Cell;
using level_test::KindLevel;
using level_test::TileAt;
using testing_support::BoardSimulator;

constexpr Cell P{TileType::NORMAL, 5};

// The level starts with one ball, so a single award gives 1 + 3 = 4, while paying for both touches
// would give 7. The brick at (8, 6) is the one block still counted as left.
TEST(ItemKindsTest, AThreeBallItemTouchedTwiceInOneFrameGivesThreeBallsOnce) {
    BoardSimulator sim;
    sim.Load(KindLevel({{}, {}, {}, {}, {{TileType::BALLADD3, 1}}, {}, {{}, {}, {}, {}, {}, {}, {}, {}, P}}));
    auto& board = sim.board();
    ASSERT_TRUE(sim.Fire(120.f));
    sim.Step(2);
    auto* item = TileAt<BallAddBlock>(board, 0, 4);
    item->OnTrigger(nullptr);
    item->OnTrigger(nullptr);
    EXPECT_TRUE(item->IsRemove());
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(board.BallList().size(), 4u);
    EXPECT_EQ(board.leftRemoveBlockCount(), 1);  // items are never to be cleared
}

TEST(ItemKindsTest, AnItemThatReachesTheGameOverRowLeavesWithoutEndingTheLevel) {
    BoardSimulator sim;
    sim.Load(KindLevel(
        {{{TileType::BALLADD, 1}, {TileType::MOVEUP, 1}, {TileType::ROWHIT, 1}, {TileType::BOOSTER, 1}},
         {},
         {},
         {},
         {},
         {},
         {{}, {}, {}, {}, {}, {}, {}, {}, {TileType::NORMAL, 500}}}));
    auto& board = sim.board();
    // Each call lowers the rows by one, so row 0 ends at GAMEOVER_HEIGHT. The brick six rows
    // higher stays above it and uncleared, so the level is neither lost nor won.
    for (int turn = 0; turn < -CBlock::GAMEOVER_HEIGHT; ++turn) {
        board.MoveBlocks();
    }
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(TileAt(board, x, 0)->IsRemove()) << x;
    }
    board.CheckGameState(0.f);
    sim.Step(2);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);
}

// A player with coins for undo.
class ItemUndoTest : public ::testing::Test {
protected:
    ItemUndoTest() {
        auto data = BoardPlayerData::Fresh();
        data.coins = [] { return 1000; };
        BoardPlayerData::Bind(data);
        sim.Load(
            KindLevel({{}, {}, {}, {}, {}, {}, {P, P, P, {TileType::ROWHIT, 1}, {TileType::MOVEUP, 1}}}));
        hitter = TileAt<RowHitBlock>(sim.board(), 3, 6);
        bounce = TileAt<MoveUpBlock>(sim.board(), 4, 6);
    }
    ~ItemUndoTest() override { BoardPlayerData::Bind(BoardPlayerData::Fresh()); }
    void FireAndStep() {
        ASSERT_TRUE(sim.Fire(8.f));
        sim.Step(3);
    }
    BoardSimulator sim;
    RowHitBlock* hitter = nullptr;
    MoveUpBlock* bounce = nullptr;
};

// Each trigger takes one life from the bricks of row 6, so 5 falls to 3. The hitter stays on the
// board for further passes until the turn ends.
TEST_F(ItemUndoTest, ARowHitterHitsItsRowOncePerPassAndLeavesAtTheTurnEnd) {
    FireAndStep();
    hitter->OnTrigger(nullptr);
    hitter->OnTrigger(nullptr);
    EXPECT_EQ(TileAt(sim.board(), 0, 6)->Life(), 3);
    EXPECT_FALSE(hitter->IsRemove());
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_TRUE(hitter->IsRemove());
}

TEST_F(ItemUndoTest, AnUndoRestoresTheHitterAsItWasAndTheBounceItemUnmarked) {
    FireAndStep();
    hitter->OnTrigger(nullptr);
    bounce->OnTrigger(nullptr);
    ASSERT_TRUE(bounce->IsHit());
    sim.board().OnClickUndo();
    EXPECT_FALSE(hitter->IsHit());
    EXPECT_FALSE(bounce->IsHit());
    // The turn is run to its end because that is where a hit mark left behind by the undo would
    // still remove the items.
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_FALSE(hitter->IsRemove());
    EXPECT_FALSE(bounce->IsRemove());
    EXPECT_EQ(TileAt(sim.board(), 0, 6)->Life(), 5);
}

}  // namespace
}  // namespace game
