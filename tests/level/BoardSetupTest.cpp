/*
 * Checks the state a level load leaves behind: board size, hidden rows, star thresholds, bonus
 * balls, the kinds of tile that become bricks, and the shade index. Most tests build a small level
 * by hand, load it through the simulator and read the board at once; one also plays a turn to
 * bring a row into view. Player data is shared through BoardPlayerData::Bind, so it has to be
 * bound before the load that reads it.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/ScoreHandler.h"
#include "game/services/data/GameConstants.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;

class BoardSetupTest : public ::testing::Test {
protected:
    // Bound player data outlives the test, so fresh data is put back for the next one.
    ~BoardSetupTest() override { BoardPlayerData::Bind(BoardPlayerData::Fresh()); }
    BoardSimulator sim;
};

// The cells follow from the other numbers: rows run from gameOverRow to topRow inclusive, so -4 to
// 7 is 12 rows and 12 * 9 = 108, while -6 to 16 is 23 rows and 23 * 17 = 391.
struct SizeCase {
    int levelWidth;
    int columns;
    int cells;
    int topRow;
    int gameOverRow;
    float scale;
};

class BoardSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BoardSizeTest, TheLevelWidthPicksTheBoard) {
    BoardSimulator sim;
    const auto& c = GetParam();
    sim.Load(MakeLevel({{1}}, 1, c.levelWidth));
    auto& board = sim.board();
    EXPECT_EQ(board.Width(), c.columns);
    EXPECT_EQ(static_cast<int>(board.Slots().size()), c.cells);
    EXPECT_EQ(GameConstants::BlockBoardHeight, c.topRow);
    EXPECT_EQ(CBlock::GAMEOVER_HEIGHT, c.gameOverRow);
    EXPECT_EQ(CBlock::WARNING_HEIGHT, c.gameOverRow + 1);
    EXPECT_FLOAT_EQ(GameConstants::BlockScale, c.scale);
}

// Width 10 already gets the full 17-column board; there is no size in between.
INSTANTIATE_TEST_SUITE_P(NormalAndSmall, BoardSizeTest,
                         ::testing::Values(SizeCase{9, 9, 108, 7, -4, 0.63f},
                                           SizeCase{10, 17, 391, 16, -6, 0.34f},
                                           SizeCase{17, 17, 391, 16, -6, 0.34f}));

TEST_F(BoardSetupTest, RowsAboveTheTopAreHiddenUntilTheyComeDown) {
    std::vector<std::vector<int>> rows(9);
    rows[8] = {5};
    rows[0] = {0, 0, 0, 0, 0, 0, 0, 0, 90};
    sim.Load(MakeLevel(rows, 1));
    auto& board = sim.board();
    // Blocks are listed from row 0 upwards, nine to a row, so row 8 column 0 is 8 * 9 = 72.
    CBlock* high = board.Blocks()[72].get();
    ASSERT_EQ(high->Height(), 8);
    EXPECT_FALSE(high->spriteRenderer->enabled());
    // The row argument counts from the game-over row: 8 - (-4) = 12 is one past the last of the 12
    // rows, and after the turn 7 - (-4) = 11 is the last one.
    EXPECT_FALSE(board.IsExistBlock(0, 8 - CBlock::GAMEOVER_HEIGHT));
    ASSERT_TRUE(sim.Fire(170.f));
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(high->Height(), 7);
    EXPECT_TRUE(high->spriteRenderer->enabled());
    EXPECT_TRUE(board.IsExistBlock(0, 7 - CBlock::GAMEOVER_HEIGHT));
}

TEST_F(BoardSetupTest, StarThresholdsComeFromTheMustClearCountWhenTheFileHasNone) {
    std::vector<std::vector<int>> rows(4, std::vector<int>(9, 0));
    for (int i = 0; i < 20; ++i) {
        rows[static_cast<std::size_t>(1 + i / 9)][static_cast<std::size_t>(i % 9)] = 3;
    }
    sim.Load(MakeLevel(rows, 1));
    // Bricks are counted, not lives: 20 bricks of 3 lives give 20, not 60.
    ASSERT_EQ(sim.board().leftRemoveBlockCount(), 20);
    const auto& score = *sim.board().scoreHandler;
    EXPECT_EQ(score.Star1Score(), 200);
    EXPECT_EQ(score.Star2Score(), 800);
    EXPECT_EQ(score.Star3Score(), 1720);
}

TEST_F(BoardSetupTest, VipTimeAddsFiveBonusBallsShownApart) {
    auto data = BoardPlayerData::Fresh();
    data.vipSecondsLeft = [] { return 100; };
    BoardPlayerData::Bind(data);
    int shown = -1;
    int bonus = -1;
    // Subscribed before the load because the count is announced during it; the -1 values show
    // whether that happened.
    sim.board().OnUpdateBallCount.Subscribe([&](int count, int b) {
        shown = count;
        bonus = b;
    });
    sim.Load(MakeLevel({{4}}, 30));
    EXPECT_EQ(sim.board().BallList().size(), 35u);
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(bonus, 5);
}

TEST_F(BoardSetupTest, CoinTilesOfAPassedLevelBecomePlainBricksInTheRecord) {
    auto data = BoardPlayerData::Fresh();
    data.isPassed = [](int) { return true; };
    BoardPlayerData::Bind(data);
    LevelData level = MakeLevel({{3, 3}}, 1);
    level.tiles[1].type = static_cast<int>(TileType::COINADD);
    level.tiles[2].type = 42;  // outside the table: no brick
    level.tiles[2].life = 4;
    // Init is called directly, since it rewrites the tile types in the caller's level and the test
    // reads them back. The old board is released first.
    sim.board().Release();
    sim.board().Init(level);
    EXPECT_EQ(level.tiles[1].type, static_cast<int>(TileType::NORMAL));
    // Only the unknown kind gets no entry; empty tiles still have one.
    EXPECT_EQ(sim.board().Blocks().size(), level.tiles.size() - 1);
    EXPECT_EQ(sim.board().leftRemoveBlockCount(), 2);
}

// The expected values match 18 times the ratio rounded up, with 0 lifted to 1: 0.5 gives 9, while
// 0.51 gives 9.18 and so 10.
TEST(BoardShadingTest, SpriteIndexRunsOneToEighteen) {
    EXPECT_EQ(BoardManager::GetSpriteIndex(0.f), 1);
    EXPECT_EQ(BoardManager::GetSpriteIndex(0.01f), 1);
    EXPECT_EQ(BoardManager::GetSpriteIndex(0.5f), 9);
    EXPECT_EQ(BoardManager::GetSpriteIndex(0.51f), 10);
    EXPECT_EQ(BoardManager::GetSpriteIndex(1.f), 18);
}

}  // namespace
}  // namespace game
