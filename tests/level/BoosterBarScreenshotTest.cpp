#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/level/boosters/DoubleBallHandler.h"
#include "game/level/boosters/HammerHandler.h"
#include "game/level/boosters/LaserBallHandler.h"
#include "game/level/boosters/ThunderHandler.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/level/LevelFlowFixture.h"

namespace game {
namespace {

// The booster bar on the play page, drawn on the 405 x 720 window (0.5625 of the reference canvas):
// the places of hammer, thunder, laser and double ball are at x 148, 202, 256 and 310, y 664.
class BoosterBarScreenshotTest : public level_test::LevelFlowFixture {
protected:
    bool Draw() const override { return true; }

    void Start(int levelNo, int reached) {
        UserLevelDataHelper::UnlockLevel(reached, true);
        level().OpenSelectedLevel(Level(levelNo), false, "Test");
        frames.Run(1.0);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("SCREENSHOT_DIR");
        if (dir && *dir) {
            std::filesystem::create_directories(dir);
            frames.engine().GetSystem<engine::Renderer>().SavePng(
                (std::filesystem::path(dir) / (name + ".png")).string());
        }
    }
    engine::Color Pixel(int x, int y) { return frames.engine().GetSystem<engine::Renderer>().PixelAt(x, y); }
    static InventoryHelper& Inventory() { return HelperLocator::InventoryHelper(); }
    static constexpr int kBarY = 664;
    static constexpr int kPlaces[] = {148, 202, 256, 310};
};

TEST_F(BoosterBarScreenshotTest, LockedButtonsAreDimmedWithAPadlockAndTellTheirLevelOnATap) {
    Start(3, 3);
    EXPECT_TRUE(board().hammerHandler->IsLock());
    EXPECT_TRUE(board().laserBallHandler->IsLock());
    board().OnClickLaser();
    frames.Run(0.2);
    Shot("booster-bar-locked");
    // Dimmed: the orange hammer badge reads dark under its veil.
    const engine::Color hammer = Pixel(kPlaces[0] - 12, kBarY + 10);
    EXPECT_LT(hammer.r, 0.6f);
    EXPECT_TRUE(board().laserBallHandler->IsLockTextShown());
}

TEST_F(BoosterBarScreenshotTest, TheUnlockLevelShowsFreeWithTheArrowAndGlow) {
    Start(10, 10);
    auto& thunder = *board().thunderHandler;
    EXPECT_TRUE(thunder.IsFree());
    EXPECT_TRUE(thunder.IsTutorial());
    ASSERT_TRUE(thunder.textCost);
    EXPECT_EQ(thunder.textCost->text(), "FREE");
    frames.Run(0.3);
    Shot("booster-bar-free");
    // The gold arrow above the thunder button.
    bool gold = false;
    for (int y = 590; y < 640 && !gold; ++y) {
        const engine::Color c = Pixel(kPlaces[1], y);
        gold = c.r > 0.9f && c.g > 0.7f && c.b < 0.4f;
    }
    EXPECT_TRUE(gold);
}

TEST_F(BoosterBarScreenshotTest, StockAndPriceBadgesAndTheBoostersAtWorkMidPlay) {
    Inventory().SetInventoryItemCount(InventoryItemType::Hammer, 3);
    Inventory().SetInventoryItemCount(InventoryItemType::DoubleBall, 1);
    Inventory().SetInventoryItemCount(InventoryItemType::Coin, 1000);
    Start(30, 30);
    ASSERT_TRUE(board().hammerHandler->textCount);
    EXPECT_EQ(board().hammerHandler->textCount->text(), "x3");
    EXPECT_EQ(board().thunderHandler->textCost->text(), "100");
    EXPECT_EQ(board().laserBallHandler->textCost->text(), "200");
    Shot("booster-bar-stock-and-cost");

    board().OnClickThunder();
    frames.Run(0.15);
    Shot("booster-thunder");
    frames.Run(1.0);
    board().OnClickHammer();
    frames.Run(0.2);
    Shot("booster-hammer");
    frames.Run(1.0);
    EXPECT_EQ(board().hammerHandler->textCount->text(), "x2");
    EXPECT_EQ(Inventory().GetBalance(), 900);

    // The double ball: the twin arrow and the mirrored guide while aiming.
    board().OnClickDoubleBall();
    frames.Run(0.2);
    EXPECT_TRUE(board().doubleBallHandler->IsUse());
    board().OnPointerOverBoard({1.2f, 1.5f, 0.f}, true, false);
    frames.Step();
    Shot("booster-double-ball");
    board().OnPointerExitBoard();
    board().OnClickLaser();
    EXPECT_FALSE(board().laserBallHandler->UseLaser());  // one of the two at a time
    board().AdsAddOneTimeBalls(50, 1.f);
    frames.Run(0.7);
    Shot("booster-ball-adder");
}

}  // namespace
}  // namespace game
