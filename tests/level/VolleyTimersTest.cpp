#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/boosters/FastForwardHandler.h"
#include "game/level/boosters/StopBallHandler.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using level_test::MakeLevel;
using testing_support::BoardSimulator;

class VolleyTimersTest : public ::testing::Test {
protected:
    VolleyTimersTest() { sim.Load(MakeLevel({{}, {}, {}, {}, {}, {}, {3, 3, 3}}, 3)); }
    FastForwardHandler& ramp() { return *sim.board().fastForwardHandler; }
    StopBallHandler& recall() { return *sim.board().stopBallHandler; }
    static float Scale() { return engine::Engine::Get().time().timeScale(); }
    // Steps the board's clock by real seconds.
    void Run(double seconds) { sim.Step(static_cast<int>(seconds / BoardSimulator::kStep + 0.5)); }
    BoardSimulator sim;
};

// x2 after 4 s of game time, x3 after 10 s of game time: 4 s and then 6 s at double speed, 7 s real.
TEST_F(VolleyTimersTest, TheRampDoublesAtFourSecondsAndTriplesAtTenOfGameTime) {
    ramp().StartFastForword();
    Run(3.9);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_FALSE(ramp().image->gameObject()->activeSelf());
    Run(0.2);
    EXPECT_EQ(Scale(), 2.f);
    EXPECT_TRUE(ramp().image->gameObject()->activeSelf());
    EXPECT_EQ(ramp().infoText->text(), "x2");
    Run(2.8);
    EXPECT_EQ(Scale(), 2.f);
    Run(0.3);
    EXPECT_EQ(Scale(), 3.f);
    EXPECT_EQ(ramp().infoText->text(), "x3");
    ramp().ReleaseFastForward();
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_FALSE(ramp().image->gameObject()->activeSelf());
}

TEST_F(VolleyTimersTest, PausingFreezesBothTimersWhereTheyStood) {
    ramp().StartFastForword();
    recall().StartTime();
    Run(3.0);
    sim.board().OnPuaseGame();
    Run(10.0);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_FALSE(recall().IsLit());
    sim.board().OnResumeGame();
    Run(1.1);
    EXPECT_EQ(Scale(), 2.f);
    Run(1.0);
    EXPECT_TRUE(recall().IsLit());
}

TEST_F(VolleyTimersTest, TheRecallButtonLightsAfterFiveSecondsWithoutAHitUntilTheVolleyEnds) {
    auto* glow = engine::GameObject::Create("Glow");
    recall().glow = glow;
    recall().Init();
    recall().StartTime();
    // A hit every 4 s keeps it dark.
    for (int i = 0; i < 4; ++i) {
        Run(4.0);
        EXPECT_FALSE(recall().IsLit()) << i;
        recall().Reset();
    }
    Run(4.9);
    EXPECT_FALSE(glow->activeSelf());
    Run(0.2);
    EXPECT_TRUE(recall().IsLit());
    EXPECT_TRUE(glow->activeSelf());
    // A hit while lit leaves it lit; the volley's end puts it out.
    recall().Reset();
    Run(1.0);
    EXPECT_TRUE(glow->activeSelf());
    recall().Stop();
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(recall().IsLit());
}

// A short volley with the ramp set early: sped up in flight, back to 1 at its end.
TEST_F(VolleyTimersTest, TheVolleyEndPutsTheTimeScaleBackToOne) {
    ramp().firstCondition = 0.05f;
    ASSERT_TRUE(sim.Fire(60.f));
    bool spedUp = false;
    for (int i = 0; i < 2000 && !spedUp; ++i) {
        sim.Step();
        spedUp = Scale() == 2.f;
    }
    EXPECT_TRUE(spedUp);
    ASSERT_TRUE(sim.RunUntilTurnEnds().ended);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_FALSE(recall().IsLit());
}

// Pausing in the middle of a volley keeps its balls: they stand still while paused and the volley
// ends on its own after the resume.
TEST_F(VolleyTimersTest, AVolleyPausedInFlightCarriesOnAfterTheResume) {
    ASSERT_TRUE(sim.Fire(60.f));
    sim.Step(20);
    sim.board().OnPuaseGame();
    sim.Step(100);
    sim.board().OnResumeGame();
    EXPECT_TRUE(sim.RunUntilTurnEnds(60.0).ended);
}

// Paused right after the first ball left (twice, as the pause window's opener pauses again): the
// balls not yet out wait at the launch point and leave one by one after the resume, not as one clump.
TEST_F(VolleyTimersTest, APauseHoldsTheBallsNotYetLaunched) {
    const auto moving = [this] {
        int n = 0;
        for (const auto& ball : sim.board().BallList()) {
            n += ball && ball->IsMove() ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(sim.Fire(60.f));
    sim.Step(1);
    ASSERT_EQ(moving(), 1);
    sim.board().OnPuaseGame();
    sim.board().OnPuaseGame();
    sim.Step(100);
    EXPECT_EQ(moving(), 1);
    sim.board().OnResumeGame();
    sim.Step(1);
    EXPECT_EQ(moving(), 1);
    sim.Step(3);
    EXPECT_EQ(moving(), 2);
    EXPECT_TRUE(sim.RunUntilTurnEnds(60.0).ended);
}

}  // namespace
}  // namespace game
