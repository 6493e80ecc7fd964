// The aiming slider of the play page, driven by pointer input as a player drags it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/board/Ball.h"
#include "game/level/board/GuideLine.h"
#include "game/level/board/ShooterJoystickHandler.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"

namespace level_test {
namespace {

using namespace game;

class AimSliderTest : public LevelFlowFixture {
protected:
    bool Draw() const override { return true; }
    void SetUp() override {
        LevelFlowFixture::SetUp();
        frames.engine().GetSystem<engine::EventSystem>();  // the window's UI routing, as the app has it
        level().OpenSelectedLevel(Level(20), false, "Automatic");
        frames.Run(0.8);
    }
    engine::Input& input() { return frames.engine().GetSystem<engine::Input>(); }
    ShooterJoystickHandler& joystick() { return *board().joystickHandler; }
    engine::Slider& slider() { return *joystick().slider; }
    // The screen point on the track where the slider's value is the angle.
    engine::Vector2 TrackPoint(float degrees) {
        auto* rect = static_cast<engine::RectTransform*>(slider().transform());
        const auto* canvas = slider().gameObject()->GetComponentInParent<engine::Canvas>();
        const engine::Rect r = rect->rect();
        const float n = (degrees - slider().minValue()) / (slider().maxValue() - slider().minValue());
        // The right end aims right.
        const float x = r.x + r.width * (1.f - n);
        return canvas->WorldToScreen(rect->TransformPoint({x, r.y + r.height / 2.f, 0.f}));
    }
    float LaunchAngle() {
        for (const auto& ball : board().BallList()) {
            if (ball->IsMove()) {
                const engine::Vector3 v = ball->Velocity();
                return std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>;
            }
        }
        return NAN;
    }
    bool GuideShown() { return !board().guideLine->guideList().empty(); }
};

TEST_F(AimSliderTest, DraggingTheSliderAimsAndLettingGoFiresAtItsAngle) {
    ASSERT_TRUE(slider().gameObject()->activeInHierarchy());
    input().PressPointer(TrackPoint(90.f));
    input().MovePointer(TrackPoint(75.f), 2);
    input().MovePointer(TrackPoint(60.f), 4);
    frames.Steps(8);
    EXPECT_TRUE(joystick().IsUse());
    EXPECT_TRUE(GuideShown());
    EXPECT_NEAR(slider().value(), 60.f, 1.5f);
    testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), "aim-slider-held");

    // While the slider is held the board takes no press.
    board().OnPointerOverBoard({-1.f, 2.f, 0.f}, false, true);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);

    input().ReleasePointer(TrackPoint(60.f));
    frames.Steps(2);
    EXPECT_EQ(board().State(), STATE::MOVE_BALL);
    EXPECT_NEAR(LaunchAngle(), 60.f, 1.5f);
    EXPECT_FALSE(joystick().IsUse());
    EXPECT_FALSE(GuideShown());
    // The slider and its handle are out of use during the volley.
    EXPECT_FALSE(slider().gameObject()->activeInHierarchy());
    EXPECT_NE(joystick().handleImage->color(), engine::Color(1.f, 1.f, 1.f, 1.f));
}

TEST_F(AimSliderTest, DraggingOffTheSliderAndLettingGoFiresNothing) {
    input().PressPointer(TrackPoint(90.f));
    input().MovePointer(TrackPoint(60.f), 2);
    const engine::Vector2 above = TrackPoint(60.f) + engine::Vector2{0.f, 120.f};
    input().MovePointer(above, 4);
    input().ReleasePointer(above, 0, 6);
    frames.Steps(4);
    ASSERT_TRUE(joystick().IsUse());
    frames.Steps(8);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(joystick().IsUse());
    EXPECT_NEAR(slider().value(), 90.f, 1e-3f);  // back to the middle
}

}  // namespace
}  // namespace level_test
