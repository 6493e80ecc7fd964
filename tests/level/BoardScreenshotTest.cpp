/*
 * Loads a level with drawing on and checks the picture by sampling pixels. World positions of
 * guide dots, bricks and balls go through the board's camera to screen points, and the colours
 * found around each point decide whether the thing was drawn. The single test moves one board from
 * aiming to a volley, so the aim has to be ended before the shot. It also leaves a PNG of each
 * stage in the temp directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/content/level/BoardSprites.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/Guide.h"
#include "game/level/board/GuideLine.h"
#include "game/level/bricks/CBlock.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class BoardScreenshotTest : public ::testing::Test {
protected:
    BoardScreenshotTest() : sim(true, 1) { EXPECT_TRUE(sim.Load(1)); }

    engine::Renderer& renderer() { return sim.stepper().engine().GetSystem<engine::Renderer>(); }
    Vector2 Screen(Vector3 world) {
        const Vector3 s = sim.board().camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // How many pixels in a square around the point are close to the colour.
    int Near(Vector3 world, int radius, const std::function<bool(Color)>& match) {
        const Vector2 c = Screen(world);
        // The square has (2 * radius + 1) squared samples: 9 for radius 1, 169 for radius 6.
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                n += match(
                         renderer().ScreenPixel({c.x + static_cast<float>(dx), c.y + static_cast<float>(dy)}))
                         ? 1
                         : 0;
            }
        }
        return n;
    }
    static bool Whiteish(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

    testing_support::BoardSimulator sim;
};

TEST_F(BoardScreenshotTest, MidVolleyShowsBricksNumbersBallsAndTheAimShowsTheGuide) {
    auto& board = sim.board();
    // Aiming: the guide's dots are drawn.
    board.MoveAsJoystick(70.f);
    sim.Step(1);
    ASSERT_NE(board.guideLine, nullptr);
    const auto& guides = board.guideLine->guideList();
    ASSERT_GT(guides.size(), 20u);
    int dotsSeen = 0;
    // Every fifth dot is sampled, starting at index 1. With 21 guides that is 1, 6, 11 and 16, and
    // the check below wants more than 21 / 5 / 2 = 2 of them seen.
    for (std::size_t i = 1; i < guides.size(); i += 5) {
        dotsSeen += Near(guides[i]->transform()->position(), 1,
                         [](Color c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; }) > 0;
    }
    EXPECT_GT(dotsSeen, static_cast<int>(guides.size() / 5) / 2);
    renderer().SavePng((std::filesystem::temp_directory_path() / "level1-aim.png").string());

    // Mid-volley: bricks in their shade with white numbers, balls in flight.
    board.JoystickExit();
    ASSERT_TRUE(sim.Fire(70.f));
    // The steps must leave at least four balls in flight, which the last check needs.
    sim.Step(25);
    renderer().SavePng((std::filesystem::temp_directory_path() / "level1-volley.png").string());
    int bricksChecked = 0;
    for (const auto& block : board.Blocks()) {
        if (!block || block->IsRemove() || block->TT() != TileType::NORMAL) {
            continue;
        }
        const Vector3 p = block->transform()->position();
        const Vector3 size = CBlock::GetSize();
        // The body's colour near a corner, the number's white at the centre.
        const Color body = renderer().ScreenPixel(Screen(p + Vector3{size.x * 0.3f, -size.y * 0.3f, 0.f}));
        // Taking the strongest channel lets a brick of any hue pass as long as it is not nearly
        // black.
        EXPECT_GT(std::max({body.r, body.g, body.b}), 0.35f) << "brick " << block->Index();
        EXPECT_GT(Near(p, 6, Whiteish), 3) << "number of brick " << block->Index();
        ++bricksChecked;
    }
    // Without this count the loop could skip every block and still pass.
    EXPECT_GT(bricksChecked, 5);
    int ballsSeen = 0;
    for (const auto& ball : board.BallList()) {
        if (ball->IsMove()) {
            // The comparison turns the pixel count into 0 or 1, so a ball counts once however many
            // white pixels it shows.
            ballsSeen += Near(ball->transform()->position(), 2, Whiteish) > 0;
        }
    }
    EXPECT_GT(ballsSeen, 3);
}

}  // namespace
}  // namespace game
