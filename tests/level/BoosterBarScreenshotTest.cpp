/*
 * Opens levels on the play page with drawing on and checks the booster bar by its state, by its
 * texts and by sampled pixels, keeping named shots along the way. Stock and progress are set
 * before a level opens, so that the bar comes up with them. Boosters are then used through the
 * board's click calls, and frames are run between steps to let effects show or finish. A second
 * fixture adds the window templates and walks from the home page through the pre-level window to a
 * free thunder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/level/bricks/CBlock.h"
#include "game/level/windows/WindowStart.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/DialogTestTools.h"

namespace game {
namespace {

// The booster bar on the play page, drawn on the 405 x 720 window (0.5625 of the reference canvas):
// the places of hammer, thunder, laser and double ball are at x 148, 202, 256 and 310, y 664.
class BoosterBarScreenshotTest : public level_test::LevelFlowFixture {
protected:
    // The tests read pixels, so frames have to be drawn.
    bool Draw() const override { return true; }

    // Progress is unlocked up to reached before the level opens, and one second of frames lets the
    // page settle before anything is read or clicked.
    void Start(int levelNo, int reached) {
        UserLevelDataHelper::UnlockLevel(reached, true);
        level().OpenSelectedLevel(Level(levelNo), false, "Test");
        frames.Run(1.0);
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }
    // Takes window pixels with y running down from the top, unlike the camera's screen points.
    engine::Color Pixel(int x, int y) { return frames.engine().GetSystem<engine::Renderer>().PixelAt(x, y); }
    static InventoryHelper& Inventory() { return HelperLocator::InventoryHelper(); }
    static constexpr int kBarY = 664;
    static constexpr int kPlaces[] = {148, 202, 256, 310};
};

TEST_F(BoosterBarScreenshotTest, LockedButtonsAreDimmedWithAPadlockAndTellTheirLevelOnATap) {
    Start(3, 3);
    EXPECT_TRUE(board().Boosters().HammerButton()->IsLock());
    EXPECT_TRUE(board().Boosters().LaserButton()->IsLock());
    // A tap on a locked booster must only bring up its lock text; the frames after it give the
    // text time to show.
    board().OnClickLaser();
    frames.Run(0.2);
    Shot("booster-bar-locked");
    // Dimmed: the orange hammer badge reads dark under its veil.
    const engine::Color hammer = Pixel(kPlaces[0] - 12, kBarY + 10);
    EXPECT_LT(hammer.r, 0.6f);
    EXPECT_TRUE(board().Boosters().LaserButton()->IsLockTextShown());
}

TEST_F(BoosterBarScreenshotTest, TheUnlockLevelShowsFreeWithTheArrowAndGlow) {
    // Level 10 is both the level reached and the one opened, which is when the thunder is offered
    // free with its tutorial.
    Start(10, 10);
    auto& thunder = *board().Boosters().ThunderButton();
    EXPECT_TRUE(thunder.IsFree());
    EXPECT_TRUE(thunder.IsTutorial());
    ASSERT_TRUE(thunder.textCost);
    EXPECT_EQ(thunder.textCost->text(), "FREE");
    frames.Run(0.3);
    Shot("booster-bar-free");
    // The gold arrow above the thunder button.
    bool gold = false;
    // Scans a 50-pixel column above the button and stops at the first gold pixel, so the arrow
    // need not stand at an exact height.
    for (int y = 590; y < 640 && !gold; ++y) {
        const engine::Color c = Pixel(kPlaces[1], y);
        gold = c.r > 0.9f && c.g > 0.7f && c.b < 0.4f;
    }
    EXPECT_TRUE(gold);
}

TEST_F(BoosterBarScreenshotTest, TheLaserMarksTheLaunchPointAndTheBallsUntilTheVolleyEnds) {
    // One laser in stock lets the click below use it without any coins.
    Inventory().SetInventoryItemCount(InventoryItemType::LaserBall, 1);
    Start(30, 30);
    board().OnClickLaser();
    frames.Run(0.3);
    Shot("booster-laser");
    ASSERT_TRUE(board().Boosters().LaserButton()->goLaserAdderParticle);
    EXPECT_TRUE(board().Boosters().LaserButton()->goLaserAdderParticle->activeSelf());
    // The laser's magenta ring round the launch point.
    const engine::Vector3 at = board().EndPoint();
    bool magenta = false;
    const engine::Vector3 screen = board().camera->WorldToScreenPoint(at);
    // A horizontal strip of 30 pixels to each side of the launch point crosses the ring wherever
    // its edge lies within that reach.
    for (int dx = -30; dx <= 30 && !magenta; ++dx) {
        // Camera points have y running up, so y is turned over against the window height of 720.
        const engine::Color c = Pixel(static_cast<int>(screen.x) + dx, 720 - static_cast<int>(screen.y));
        magenta = c.r > 0.6f && c.b > 0.4f && c.g < 0.4f;
    }
    EXPECT_TRUE(magenta);
}

TEST_F(BoosterBarScreenshotTest, StockAndPriceBadgesAndTheBoostersAtWorkMidPlay) {
    Inventory().SetInventoryItemCount(InventoryItemType::Hammer, 3);
    Inventory().SetInventoryItemCount(InventoryItemType::DoubleBall, 1);
    Inventory().SetInventoryItemCount(InventoryItemType::Coin, 1000);
    Start(30, 30);
    // A booster in stock shows its count, and one that has run out shows its price in coins.
    ASSERT_TRUE(board().Boosters().HammerButton()->textCount);
    EXPECT_EQ(board().Boosters().HammerButton()->textCount->text(), "x3");
    EXPECT_EQ(board().Boosters().ThunderButton()->textCost->text(), "100");
    EXPECT_EQ(board().Boosters().LaserButton()->textCost->text(), "200");
    Shot("booster-bar-stock-and-cost");

    board().OnClickThunder();
    // A short run catches the effect on screen, and the full second after the shot lets it finish
    // before the next booster is used.
    frames.Run(0.15);
    Shot("booster-thunder");
    frames.Run(1.0);
    board().OnClickHammer();
    frames.Run(0.2);
    Shot("booster-hammer");
    frames.Run(1.0);
    EXPECT_EQ(board().Boosters().HammerButton()->textCount->text(), "x2");
    // Only the thunder was bought, for 100 of the 1000 coins. The hammer came out of stock, which
    // is why its badge fell from x3 to x2.
    EXPECT_EQ(Inventory().GetBalance(), 900);

    // The double ball: the twin arrow and the mirrored guide while aiming.
    board().OnClickDoubleBall();
    frames.Run(0.2);
    EXPECT_TRUE(board().Boosters().DoubleBallButton()->IsUse());
    // Keeps the pointer held over the board so that the guide is up when the shot is taken.
    board().OnPointerOverBoard({1.2f, 1.5f, 0.f}, true, false);
    frames.Step();
    Shot("booster-double-ball");
    // Ends the aim without launching, so the board still takes booster clicks.
    board().OnPointerExitBoard();
    board().OnClickLaser();
    EXPECT_FALSE(board().Boosters().LaserButton()->UseLaser());  // one of the two at a time
    board().AdsAddOneTimeBalls(50, 1.f);
    frames.Run(0.7);
    Shot("booster-ball-adder");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Level 10 through the real windows: the pre-level window's Play, the free thunder on its button, a
// volley, and the bar back in place.
class BoosterWindowPathTest : public BoosterBarScreenshotTest {
protected:
    // The path goes through real dialogs, so the dialog layer, the level windows and the toast
    // need their templates registered.
    void RegisterTemplates(engine::Engine& e) override {
        DialogLayerTemplate::Register(e);
        LevelWindowTemplates::Register(e);
        ToastMessageTemplate::Register(e);
    }
    // The pressable icon of a booster's button, beside its glow.
    static engine::Button* BarButton(BoosterButtonHandler& handler) {
        // The glow serves as the way in: its parent also holds the child named Icon, which carries
        // the button. The result is null if the glow, the icon or the button is absent, so callers
        // must check it.
        engine::Transform* icon =
            handler.goGlow ? handler.goGlow->transform()->parent()->Find("Icon") : nullptr;
        return icon ? icon->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(BoosterWindowPathTest, TheFreeThunderOfLevelTenIsUsedFromItsButtonAfterThePreLevelWindow) {
    UserLevelDataHelper::UnlockLevel(10, true);
    ASSERT_TRUE(HomeShown());
    canvas().OnPlayLevelButtonPressed();
    frames.Run(0.8);
    // Stays null when there is no dialog manager or when the open dialog is of another type, and
    // the assert below stops the test before it is used.
    auto* start = DialogManager::Instance
                      ? dynamic_cast<WindowStart*>(DialogManager::Instance->ActiveDialog())
                      : nullptr;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->data.LevelNo(), 10);
    start->Play();
    frames.Run(1.0);
    ASSERT_TRUE(PlayPageShown());
    ASSERT_TRUE(board().Boosters().ThunderButton()->IsTutorial());
    // Holds the pointer over the board and then lets go, which must not start a volley while the
    // tutorial waits for the booster.
    board().OnPointerOverBoard({0.5f, 1.f, 0.f}, true, false);
    board().OnPointerOverBoard({0.5f, 1.f, 0.f}, false, true);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);  // the arrow holds the aim
    engine::Button* thunder = BarButton(*board().Boosters().ThunderButton());
    ASSERT_NE(thunder, nullptr);
    // Sums the lives of the blocks still standing. A sum also notices damage that removes no
    // brick, which a count of bricks would miss.
    const auto lives = [this] {
        int total = 0;
        for (const auto& b : board().Blocks()) {
            total += b && !b->IsRemove() ? b->Life() : 0;
        }
        return total;
    };
    const int before = lives();
    // Runs the handlers bound to the icon itself, so the wiring from button to booster is tested,
    // unlike the direct board calls in the other tests.
    thunder->onClick.Invoke();
    frames.Run(0.2);
    Shot("booster-window-path-thunder");
    frames.Run(0.6);
    EXPECT_EQ(board().State(), STATE::CAN_INPUT);
    EXPECT_LT(lives(), before);
    // The free use must not charge anything, so the balance is 0 and not below.
    EXPECT_EQ(Inventory().GetBalance(), 0);
    // With the tutorial done, aiming works again, and letting go at 80 degrees launches the
    // volley.
    board().MoveAsJoystickUp(80.f);
    EXPECT_EQ(board().State(), STATE::MOVE_BALL);
    frames.Run(0.8);
    Shot("booster-window-path-volley");
}

}  // namespace
}  // namespace game
