#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/level/ui/LevelManager.h"
#include "tests/level/LevelFlowFixture.h"

namespace game {
namespace {

class PlayPageScreenshotTest : public level_test::LevelFlowFixture {
protected:
    bool Draw() const override { return true; }
};

// The HUD mid-level, on the 405 x 720 window: the coin pill and the pause button at the top right,
// the round buttons of the bottom bar under the board's floor.
TEST_F(PlayPageScreenshotTest, TheHudStandsAroundTheBoardMidLevel) {
    level().OpenPrelevelPopup(Level(12));
    frames.Run(0.5);
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    if (const char* out = std::getenv("PLAY_PAGE_SHOT")) {
        std::string error;
        renderer.SavePng(out, &error);
    }
    const auto blue = [](engine::Color c) { return c.b > 0.8f && c.r < 0.4f; };
    // Pause button, ball and shop buttons: the secondary blue (recall comes up only during a volley).
    EXPECT_TRUE(blue(renderer.PixelAt(375, 22)));
    EXPECT_TRUE(blue(renderer.PixelAt(24, 664)));
    EXPECT_TRUE(blue(renderer.PixelAt(78, 664)));
    // The coin icon: cyan.
    const engine::Color coin = renderer.PixelAt(262, 34);
    EXPECT_GT(coin.g, 0.7f);
    EXPECT_GT(coin.b, 0.8f);
    // The board's bricks are there between the bars.
    bool brick = false;
    for (int y = 100; y < 400 && !brick; y += 4) {
        for (int x = 10; x < 400 && !brick; x += 4) {
            const engine::Color c = renderer.PixelAt(x, y);
            brick = c.r > 0.6f && c.b < 0.5f;
        }
    }
    EXPECT_TRUE(brick);
}

}  // namespace
}  // namespace game
