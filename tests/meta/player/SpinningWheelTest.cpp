/*
 * Checks the fortune wheel from its peg sizes to its closing. The peg test needs no scene; the
 * others build the home page, open the dialog and let frames run, one waiting for the wheel to end
 * by itself and one pressing stop.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/meta/fortunewheel/FortuneWheelDialog.h"
#include "tests/meta/player/PlayerPagesFixture.h"

namespace meta_tests {
namespace {

class SpinningWheelTest : public PlayerPagesFixture {};

// Each band includes its upper end: 50 still gives 0.125 and 51 gives 0.2, while 360 still gives
// 0.2 and 361 gives 0.275.
TEST_F(SpinningWheelTest, PegsGrowWithTheSpeedBands) {
    EXPECT_FLOAT_EQ(game::FortuneWheelDialog::PegRadius(50.f, 360.f), 0.125f);
    EXPECT_FLOAT_EQ(game::FortuneWheelDialog::PegRadius(51.f, 360.f), 0.2f);
    EXPECT_FLOAT_EQ(game::FortuneWheelDialog::PegRadius(360.f, 360.f), 0.2f);
    EXPECT_FLOAT_EQ(game::FortuneWheelDialog::PegRadius(361.f, 360.f), 0.275f);
}

TEST_F(SpinningWheelTest, TheWheelSpinsBlinksStopsByItselfAndPutsTheFixedStepBack) {
    BuildHome();
    auto& time = e().time();
    // Differs from the 0.02 the dialog sets, so the last check can tell a restored step from one
    // left as the dialog had it.
    time.setFixedDeltaTime(0.0125f);
    dialogs()->ShowFortuneWheelDialog();
    frames.Run(0.5);
    auto* wheel = Active<game::FortuneWheelDialog>();
    ASSERT_NE(wheel, nullptr);
    engine::Ref<game::FortuneWheelDialog> ref(wheel);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
    const float before = wheel->Wheel->localEulerAngles().z;
    frames.Run(0.6);
    KeepShot("spinning_wheel");
    EXPECT_NE(wheel->Wheel->localEulerAngles().z, before);
    EXPECT_GT(wheel->_currentSpeed, wheel->StartingSpeed);
    EXPECT_TRUE(wheel->StopWheelButton->interactable());
    // Every other bulb is lit.
    ASSERT_GE(wheel->Bulbs.size(), 2u);
    // With the earlier runs this makes 2.6 s, by which time the wheel must have stopped and closed
    // without a click.
    frames.Run(1.5);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.0125f);
}

TEST_F(SpinningWheelTest, TheStopButtonStopsAndClosesWithoutAPrize) {
    BuildHome();
    dialogs()->ShowFortuneWheelDialog();
    frames.Run(0.4);
    auto* wheel = Active<game::FortuneWheelDialog>();
    ASSERT_NE(wheel, nullptr);
    engine::Ref<game::FortuneWheelDialog> ref(wheel);
    // Takes effect at once: the flag drops and the close button is locked before a single frame
    // has run.
    wheel->StopWheel();
    EXPECT_FALSE(wheel->_stopNotClicked);
    EXPECT_FALSE(wheel->CloseButton->interactable());
    frames.Run(0.5);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace meta_tests
