/*
 * Follows the power gauge through its life on a real level scene: filling from collected bricks,
 * arming the power ball, offering a video on a retry and going back on an undo. Each test builds
 * the same small level, triggers power bricks by hand instead of hitting them with balls, and lets
 * frames pass so that the gauge's animation can catch up. The counts, the fill and the particles
 * are read at moments between those steps, so the order and length of the waits are part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/level/TestLevels.h"

namespace game {
namespace {

// A board of level 41 with three power bricks in row 1 and plain bricks above, built straight on the
// scene's board (the services, the plug-in stand-in with a ready video and the stored prefs around it).
class PowerGaugeTest : public level_test::LevelFlowFixture {
protected:
    // Calling this a second time in one test opens the same level again, which the gauge takes as
    // a retry.
    void Build() {
        LevelData data =
            level_test::MakeLevel({{}, {1, 1, 1}, {}, {}, {}, {}, {5, 5, 5, 5, 5, 5, 5, 5, 5}}, 5);
        // Row 1 starts at index 9 on a nine-wide board, so its three bricks are tiles 9, 10 and
        // 11.
        for (int c = 0; c < 3; ++c) {
            data.tiles[static_cast<std::size_t>(9 + c)].type = static_cast<int>(TileType::BOOSTER);
        }
        level().OpenSelectedLevel(data, false, "Automatic");
        frames.Run(0.5);
    }
    BoosterHandler& gauge() { return *board().boosterHandler; }
    std::vector<CBlock*> PowerBricks() {
        std::vector<CBlock*> out;
        for (const auto& b : board().Blocks()) {
            // Removed bricks are skipped, so a later call to Collect goes on with those still
            // standing.
            if (b && !b->IsRemove() && b->TT() == TileType::BOOSTER) {
                out.push_back(b.get());
            }
        }
        return out;
    }
    void Collect(int count) {
        // The list is taken once, so bricks removed during the loop do not shift the indices;
        // count must not exceed the bricks left.
        auto bricks = PowerBricks();
        for (int i = 0; i < count; ++i) {
            bricks[static_cast<std::size_t>(i)]->OnTrigger(nullptr);
        }
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(PowerGaugeTest, TwoPowerBricksInOneFrameBothCountAndFillOneAfterTheOther) {
    Build();
    ASSERT_EQ(gauge().totalCount, 3);
    Collect(2);
    // Both triggers came in one frame, yet at 0.2 s the count is 1 and at 0.5 s it is 2: the
    // second waits its turn.
    frames.Run(0.2);
    EXPECT_EQ(gauge().currentCount, 1);
    EXPECT_TRUE(Shown(gauge().boosterGetParticle));
    frames.Run(0.3);
    EXPECT_EQ(gauge().currentCount, 2);
    frames.Run(0.5);
    EXPECT_NEAR(gauge().Fill(), 2.f / 3.f, 1e-4f);
    EXPECT_FALSE(Shown(gauge().boosterGetParticle));
    EXPECT_FALSE(gauge().hasBooster);

    Collect(1);
    frames.Run(0.5);
    EXPECT_TRUE(gauge().hasBooster);
    EXPECT_FLOAT_EQ(gauge().Fill(), 1.f);
    EXPECT_TRUE(Shown(gauge().boosterCompleteParticle));
    EXPECT_FALSE(Shown(gauge().boosterIdleParticle));
    // The completion effect plays first and the idle one takes over, here by 2.1 s after the last
    // brick.
    frames.Run(1.6);
    EXPECT_TRUE(Shown(gauge().boosterIdleParticle));

    // A full gauge arms the power ball and empties.
    gauge().OnClickBooster();
    EXPECT_TRUE(gauge().useBooster);
    EXPECT_FALSE(gauge().hasBooster);
    EXPECT_EQ(gauge().currentCount, 0);
    EXPECT_FLOAT_EQ(gauge().Fill(), 0.f);
    EXPECT_TRUE(Shown(gauge().boosterBallParticle));
}

TEST_F(PowerGaugeTest, TheVideoOfferShowsOnlyOnARetryOfTheSameLevel) {
    Build();
    EXPECT_FALSE(gauge().hasVideoBooster);
    EXPECT_FALSE(Shown(gauge().btnVideo));
    // The empty button without an offer opens the power-brick lesson.
    gauge().OnClickBooster();
    EXPECT_TRUE(board().tutorialHandler->IsTutorial());
    EXPECT_TRUE(Shown(board().tutorialHandler->boosterTutorial));
    board().tutorialHandler->OnClickOK();

    Build();
    EXPECT_TRUE(gauge().isRetry);
    EXPECT_TRUE(gauge().hasVideoBooster);
    EXPECT_TRUE(Shown(gauge().btnVideo));
    gauge().OnClickBooster();
    // A second tap while the video plays is ignored.
    gauge().OnClickBooster();
    // The stand-in answers from its own thread.
    for (int i = 0; i < 3000 && !gauge().useBooster; ++i) {
        frames.Step();
    }
    // Two taps were made, so a single record proves that the second did not ask for another video.
    EXPECT_EQ(Records("ShowRewardedVideo").size(), 1u);
    EXPECT_TRUE(gauge().useBooster);
    EXPECT_TRUE(gauge().useVideoBooster);
    EXPECT_FALSE(Shown(gauge().btnVideo));
    // The video arms the ball without any brick having been collected.
    EXPECT_EQ(gauge().currentCount, 0);
}

TEST_F(PowerGaugeTest, UndoPutsTheGaugeBackToItsCountBeforeTheShot) {
    Build();
    // Undo is paid for in coins, so the balance must cover it.
    HelperLocator::InventoryHelper().SetBalance(500, false);
    Collect(1);
    frames.Run(1.0);
    ASSERT_EQ(gauge().currentCount, 1);
    board().MoveAsJoystickUp(90.f);
    frames.Run(0.1);
    // The last two bricks fill the gauge during the volley, so the undo has to take back a full
    // gauge, not just a count: 3 of 3 returns to 1 of 3.
    Collect(2);
    frames.Run(1.5);
    ASSERT_TRUE(gauge().hasBooster);
    board().OnClickUndo();
    EXPECT_EQ(gauge().currentCount, 1);
    EXPECT_FALSE(gauge().hasBooster);
    EXPECT_NEAR(gauge().Fill(), 1.f / 3.f, 1e-4f);
    EXPECT_FALSE(Shown(gauge().boosterCompleteParticle));
}

}  // namespace
}  // namespace game
