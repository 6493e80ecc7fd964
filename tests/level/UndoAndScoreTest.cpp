/*
 * Checks that an undo takes a whole shot back, and how points turn into a score bar and stars. The
 * undo tests fire a real volley on a simulated board, stop at a chosen moment while balls are
 * still out, press undo and let the turn run to its end before comparing bricks, score, stars and
 * launch point with the state before the shot. Coins come from a counter in the fixture that is
 * bound to the board's player data. The score tests call the handler directly with chosen combos
 * and thresholds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/ScoreHandler.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;

class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        auto data = BoardPlayerData::Fresh();
        data.coins = [this] { return coins; };
        data.spendCoins = [this](int amount) { coins -= amount; };
        BoardPlayerData::Bind(data);
        // Eighteen bricks to clear: nine that break at one hit, and nine of 40 that are much
        // harder to break.
        sim.Load(MakeLevel(
            {{}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {}, {40, 40, 40, 40, 40, 40, 40, 40, 40}}, 30));
    }
    // The bound functions point into this fixture, so they are replaced before it goes away.
    ~UndoTest() override { BoardPlayerData::Bind(BoardPlayerData::Fresh()); }

    // Fires and steps until some bricks broke while balls are still out.
    void FireUntilBricksBreak() {
        ASSERT_TRUE(sim.Fire(80.f));
        // From 18 bricks down to 16 means at least two have broken, so there is score and combo to
        // take back. The limit is 200 steps of 0.02 s, or 4 s.
        for (int i = 0; i < 200 && sim.board().leftRemoveBlockCount() > 16; ++i) {
            sim.Step();
        }
        // A failed ASSERT here ends this helper but not the test that called it.
        ASSERT_LE(sim.board().leftRemoveBlockCount(), 16);
        ASSERT_GT(sim.board().MoveBallCount(), 0);
    }

    // Exactly the price of one undo.
    int coins = 200;
    BoardSimulator sim;
};

TEST_F(UndoTest, UndoTakesTheShotBackForTwoHundredCoins) {
    auto& board = sim.board();
    const auto rows = sim.BrickRows();
    const engine::Vector3 launch = board.EndPoint();
    FireUntilBricksBreak();
    ASSERT_GT(board.scoreHandler->CurrentScore(), 0);
    ASSERT_GT(board.scoreHandler->Combo(), 0);

    board.OnClickUndo();
    EXPECT_EQ(coins, 0);
    // The undo is not instant: the balls still out have to come home before input opens again.
    EXPECT_EQ(board.State(), STATE::UNDO);
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);
    EXPECT_EQ(board.leftRemoveBlockCount(), 18);
    EXPECT_EQ(sim.BrickRows(), rows);  // restored and not moved down
    EXPECT_EQ(board.scoreHandler->CurrentScore(), 0);
    EXPECT_EQ(board.scoreHandler->Combo(), 0);
    EXPECT_EQ(board.turnCount(), 0);
    EXPECT_FLOAT_EQ(board.EndPoint().x, launch.x);
    for (const auto& block : board.Blocks()) {
        if (block->TT() == TileType::NORMAL) {
            EXPECT_FALSE(block->IsRemove());
            EXPECT_EQ(block->Life(), block->BaseLife());
        }
    }
}

TEST_F(UndoTest, BallsAlreadyFlyingHomeLandAtTheRestoredLaunchPoint) {
    auto& board = sim.board();
    const engine::Vector3 launch = board.EndPoint();
    ASSERT_TRUE(sim.Fire(60.f));
    auto flyingHome = [&board] {
        for (const auto& ball : board.BallList()) {
            if (ball && ball->IsReturning()) {
                return true;
            }
        }
        return false;
    };
    // The first ball to land sets a new end point; the undo must come after that, with others
    // already on their way to it.
    for (int i = 0; i < 3000 && !(board.HasEndPoint() && flyingHome()); ++i) {
        sim.Step();
    }
    ASSERT_TRUE(flyingHome());
    ASSERT_GT(board.MoveBallCount(), 0);
    // Without this distance the check on the launch point would pass even if the undo had left the
    // end point alone.
    ASSERT_GT(std::fabs(board.EndPoint().x - launch.x), 0.1f) << "the first ball home must land elsewhere";

    board.OnClickUndo();
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_FLOAT_EQ(board.EndPoint().x, launch.x);
    for (const auto& ball : board.BallList()) {
        EXPECT_NEAR(ball->transform()->position().x, launch.x, 1e-4f);
        EXPECT_NEAR(ball->transform()->position().y, launch.y, 1e-4f);
    }
    // The next volley leaves from there.
    ASSERT_TRUE(sim.Fire(90.f));
    sim.Step();
    // A shot at 90 degrees goes straight up, so x still shows where the ball started.
    EXPECT_NEAR(board.BallList().front()->transform()->position().x, launch.x, 0.05f);
}

// The bar and the stars it gave go back with the points: an undone volley earns no star.
TEST_F(UndoTest, AnUndoneVolleyTakesItsStarsBackWithItsPoints) {
    auto level =
        MakeLevel({{}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {}, {40, 40, 40, 40, 40, 40, 40, 40, 40}}, 30);
    // The first two bricks of a combo give 10 + 20 = 30 points, just enough for the first star;
    // the third star is set far off.
    level.star1 = 30;
    level.star2 = 100;
    level.star3 = 5000;
    sim.Load(level);
    auto& board = sim.board();
    auto& score = *board.scoreHandler;
    ASSERT_TRUE(sim.Fire(80.f));
    // The star is counted by the bar, which trails the score, so the loop waits for it and gives
    // up once no ball is out.
    for (int i = 0; i < 1500 && score.starCount() == 0 && board.MoveBallCount() > 0; ++i) {
        sim.Step();
    }
    ASSERT_GE(score.starCount(), 1);
    ASSERT_GT(board.MoveBallCount(), 0);

    board.OnClickUndo();
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(score.CurrentScore(), 0);
    EXPECT_EQ(score.starCount(), 0);
    EXPECT_EQ(score.ResultStars(), 0);
    EXPECT_FLOAT_EQ(score.Fill(), 0.f);
}

TEST_F(UndoTest, UndoIsRefusedWithoutCoinsOrOutsideAVolley) {
    // One coin short of the price, in the middle of a volley: the undo must neither charge nor
    // change the state.
    coins = 199;
    FireUntilBricksBreak();
    sim.board().OnClickUndo();
    EXPECT_EQ(coins, 199);
    EXPECT_EQ(sim.State(), STATE::MOVE_BALL);
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    // Now there are coins enough but no volley to take back.
    coins = 500;
    sim.board().OnClickUndo();
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);
}

TEST(ScoreHandlerTest, ComboPointsGrowWithTheCombo) {
    // The pairs sit at the edges of the bands: 10 points per combo step up to 5, 11 up to 10, 12
    // up to 15 and 15 from 16 on. So brick 10 gives 110 and brick 11 gives 132.
    const int expected[][2] = {{1, 10},   {5, 50},   {6, 66},   {10, 110},
                               {11, 132}, {15, 180}, {16, 240}, {30, 450}};
    for (const auto& [n, points] : expected) {
        EXPECT_EQ(ScoreHandler::ComboPoints(n), points) << "brick " << n;
    }
}

TEST(ScoreHandlerTest, StarsFillByTheThresholdsAndZeroThresholdsCountAsReached) {
    BoardSimulator sim;
    sim.Load(MakeLevel({{1}}, 1));
    ScoreHandler& score = *sim.board().scoreHandler;
    score.Init(100, 400, 800);
    EXPECT_FLOAT_EQ(score.GoalFor(50), 0.1f);
    EXPECT_FLOAT_EQ(score.GoalFor(400), 0.8f);
    // The bar leaps once the first threshold is passed: one point above 100 already puts it beyond
    // 0.35.
    EXPECT_GT(score.GoalFor(101), 0.35f);
    EXPECT_FLOAT_EQ(score.GoalFor(800), 1.f);

    score.Init(0, 0, 0);
    // With all thresholds at 0 a score of 0 stands on the first line, and any point beyond fills
    // the bar.
    EXPECT_FLOAT_EQ(score.GoalFor(0), 0.2f);
    EXPECT_FLOAT_EQ(score.GoalFor(10), 1.f);
    score.UpdateScore({});
    // The bar climbs over time and hands out its stars on the way, so it gets 120 steps, or 2.4 s.
    sim.Step(120);
    EXPECT_EQ(score.starCount(), 3);
    EXPECT_FLOAT_EQ(score.Fill(), 1.f);
}

}  // namespace
}  // namespace game
