/*
 * Checks how pointer and slider input become a shot, on a simulated board with a small fixed
 * level. Directions are tested by calling the board directly, and presses by feeding the engine's
 * input and stepping frames. The board's state tells whether a shot was fired, and the first
 * moving ball's velocity tells where it went. Pointer positions are given relative to the board's
 * launch point and converted to screen points through its camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/GuideLine.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using engine::Vector3;
using level_test::MakeLevel;
using testing_support::BoardSimulator;

// Angle from the positive x axis, counter-clockwise: {1, 1} gives 45 and {0, 2} gives 90. Points
// below the axis give negative values, and the length has no influence.
float Degrees(Vector3 d) {
    return std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
}

class AimingTest : public ::testing::Test {
protected:
    AimingTest() { sim.Load(MakeLevel({{}, {}, {}, {}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 9}}, 3)); }

    // The angle of the first launched ball.
    float LaunchAngle() {
        for (const auto& ball : sim.board().BallList()) {
            if (ball->IsMove()) {
                return Degrees(ball->Velocity());
            }
        }
        // NAN is near no number, so a test that expects an angle fails when no ball is moving.
        return NAN;
    }
    engine::Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = sim.board().camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    BoardSimulator sim;
};

struct DirectionCase {
    const char* name;
    Vector3 offset;  // pointer relative to the launch point
    float degrees;
};

// Adds parameters to the same fixture, so each direction case gets a fresh board.
class DirectionTest : public AimingTest, public ::testing::WithParamInterface<DirectionCase> {};

// The offset is added to the launch point, which leaves the expected angle independent of where
// that point lies. The result must also have length 1, whatever the distance of the pointer: {0,
// 2} comes back as {0, 1}.
TEST_P(DirectionTest, PointerAimsInsideFiveToOneHundredSeventyFiveDegrees) {
    const Vector3 e = sim.board().EndPoint();
    const Vector3 d = sim.board().GetDirection(e + GetParam().offset);
    EXPECT_NEAR(Degrees(d), GetParam().degrees, 1e-3f) << GetParam().name;
    EXPECT_NEAR(d.x * d.x + d.y * d.y, 1.f, 1e-5f);
}

// Angles outside the range move to its nearer end: 0.0349 radians is about 2 degrees and becomes
// 5, and its mirror image at 178 becomes 175. Straight below is equally far from both ends and
// goes to 175.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionTest,
    ::testing::Values(DirectionCase{"below right", {1.f, -0.5f, 0.f}, 5.f},
                      DirectionCase{"below left", {-1.f, -0.5f, 0.f}, 175.f},
                      DirectionCase{"straight below", {0.f, -1.f, 0.f}, 175.f},
                      DirectionCase{"level right", {1.f, 0.f, 0.f}, 5.f},
                      DirectionCase{"up almost flat right", {std::cos(0.0349f), std::sin(0.0349f), 0.f}, 5.f},
                      DirectionCase{
                          "up almost flat left", {-std::cos(0.0349f), std::sin(0.0349f), 0.f}, 175.f},
                      DirectionCase{"straight up", {0.f, 2.f, 0.f}, 90.f},
                      DirectionCase{"up right", {1.f, 1.f, 0.f}, 45.f}));

// An angle of 0 from the slider is raised to 5, the same lower limit the pointer has.
TEST_F(AimingTest, TheSliderFiresInsideTheSameAngles) {
    sim.board().MoveAsJoystickUp(0.f);
    EXPECT_EQ(sim.State(), STATE::MOVE_BALL);
    EXPECT_NEAR(LaunchAngle(), 5.f, 1e-3f);
}

TEST_F(AimingTest, OnlyAPressThatBeganOnTheBoardFiresWhenReleasedThere) {
    auto& input = sim.stepper().engine().GetSystem<engine::Input>();
    const Vector3 e = sim.board().EndPoint();
    const auto onBoard = ScreenOf(e + Vector3{0.5f, 3.f, 0.f});
    const auto offBoard = ScreenOf({0.f, 4.6f, 0.f});  // the top bar

    // Pressed off the board, released on it: nothing.
    input.PressPointer(offBoard);
    input.MovePointer(onBoard, 1);
    input.ReleasePointer(onBoard, 0, 2);
    sim.Step(4);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);

    // A dialog covers the board: nothing.
    bool dialog = true;
    // The callback reads the local variable by reference, so setting dialog to false later
    // uncovers the board without a new callback.
    sim.board().isDialogOpen = [&] { return dialog; };
    input.PressPointer(onBoard);
    input.ReleasePointer(onBoard, 0, 2);
    sim.Step(4);
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);

    // Pressed and released on the board: the shot goes where the pointer is.
    dialog = false;
    // The same press and release as under the dialog, so only the flag explains the different
    // outcome.
    input.PressPointer(onBoard);
    input.ReleasePointer(onBoard, 0, 2);
    sim.Step(4);
    EXPECT_EQ(sim.State(), STATE::MOVE_BALL);
    // The expected angle is about 80.5 degrees. The tolerance is wider than for the direct calls
    // because the aim passes through screen coordinates.
    EXPECT_NEAR(LaunchAngle(), Degrees({0.5f, 3.f, 0.f}), 0.5f);
}

TEST_F(AimingTest, HoldingOnTheBoardDrawsTheGuideAndLeavingClearsIt) {
    auto& input = sim.stepper().engine().GetSystem<engine::Input>();
    const Vector3 e = sim.board().EndPoint();
    input.PressPointer(ScreenOf(e + Vector3{-1.f, 2.f, 0.f}));
    sim.Step(3);
    EXPECT_GT(sim.board().guideLine->guideList().size(), 10u);
    // The pointer leaves the board while still pressed. The guide must go, and the unchanged state
    // shows that leaving does not fire.
    input.MovePointer(ScreenOf({0.f, 4.6f, 0.f}));
    sim.Step(2);
    EXPECT_TRUE(sim.board().guideLine->guideList().empty());
    EXPECT_EQ(sim.State(), STATE::CAN_INPUT);
}

}  // namespace
}  // namespace game
