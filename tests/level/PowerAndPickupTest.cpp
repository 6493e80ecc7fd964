/*
 * Checks on a simulated board how far one armed hit reaches and how a picked-up ball joins the
 * others. The power tests set a booster flag, strike one brick directly and compare the life of
 * each brick in the full rows with its starting value. The pickup test plays a real volley, drops
 * a pickup before any ball has landed and follows it into the next volley.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BallItem.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/bricks/CBlock.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;

// Rows 2 to 4 full of bricks of 5; the brick at (4, 3) is struck.
class PowerHitTest : public ::testing::Test {
protected:
    PowerHitTest() {
        const std::vector<int> full(9, 5);
        sim.Load(MakeLevel({{}, {}, full, full, full}, 1));
    }
    // Blocks are stored row by row from the lowest, so (4, 3) on the nine-wide board is index 4 +
    // 9 * 3 = 31.
    CBlock* At(int x, int row) { return sim.board().Blocks()[static_cast<std::size_t>(x + 9 * row)].get(); }
    void Strike() {
        At(4, 3)->OnCollision({});
        // The hit is called directly, outside any volley, so both flags are put out by hand.
        sim.board().boosterHandler->useBooster = false;
        sim.board().Boosters().LaserButton()->useLaser = false;
    }
    BoardSimulator sim;
};

TEST_F(PowerHitTest, TheArmedPowerBallHitsTheThreeByThreeOnce) {
    sim.board().boosterHandler->useBooster = true;
    Strike();
    for (int row = 2; row <= 4; ++row) {
        for (int x = 0; x < 9; ++x) {
            // The struck brick must also read 4: 3 would mean it took the ball's hit and the blast
            // on top.
            const bool inSquare = x >= 3 && x <= 5;
            EXPECT_EQ(At(x, row)->Life(), inSquare ? 4 : 5) << x << "," << row;
        }
    }
}

TEST_F(PowerHitTest, TheLaserHitsTheWholeRowAndColumnOnce) {
    sim.board().Boosters().LaserButton()->useLaser = true;
    Strike();
    for (int row = 2; row <= 4; ++row) {
        for (int x = 0; x < 9; ++x) {
            // The brick at (4, 3) lies on both lines and may still lose one life, not two.
            EXPECT_EQ(At(x, row)->Life(), (row == 3 || x == 4) ? 4 : 5) << x << "," << row;
        }
    }
}

TEST(PickupTest, APickupWaitsForTheLandingPointAndJoinsTheBallsAtTheTurnEnd) {
    BoardSimulator sim;
    sim.Load(MakeLevel({{}, {}, {}, {}, {}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 9}}, 3));
    auto& board = sim.board();
    ASSERT_TRUE(sim.Fire(100.f));
    board.CreateBallItem({1.f, 1.f, 0.f});
    sim.Step(1);
    // The pickup has to be made before a landing sets the end point, or there would be nothing to
    // wait for.
    ASSERT_FALSE(board.HasEndPoint());
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(board.BallList().size(), 4u);
    sim.Step(30);
    const engine::Vector3 joined = board.BallList().back()->transform()->position();
    EXPECT_NEAR(joined.x, board.EndPoint().x, 1e-3f);
    EXPECT_NEAR(joined.y, board.EndPoint().y, 1e-3f);
    // The new ball flies with the next volley.
    ASSERT_TRUE(sim.Fire(80.f));
    // The new ball is last in the list, so the three ahead of it need time to leave first.
    sim.Step(12);
    EXPECT_TRUE(board.BallList().back()->IsMove());
}

}  // namespace
}  // namespace game
