/*
 * Checks the board's surroundings: the four wall colliders that follow the camera's view, and the
 * pooled effects that play when a brick breaks. The wall test changes the screen size and
 * recomputes the colliders from it. The effect tests take objects from the level's pool, watch
 * when one becomes free again and compare the effect chosen for each ball skin.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/board/BgHandler.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/pool/ObjectPoolDicManager.h"
#include "tests/level/TestLevels.h"
#include "tests/support/level/BoardSimulator.h"

namespace game {
namespace {

using testing_support::BoardSimulator;

TEST(WallsTest, TheFrameFollowsTheViewAndIsThin) {
    BoardSimulator sim;
    auto* bg = sim.stepper().engine().FindObjectOfType<BgHandler>();
    ASSERT_NE(bg, nullptr);
    // The colliders are recomputed on each call, so a new screen size has to be set before it.
    auto check = [&](float halfWidth, float halfHeight) {
        bg->SetColliders();
        // The first two walls run across the view and the last two run up its sides; each is as
        // long as the full view, twice the half extent.
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(bg->collider2Ds[static_cast<std::size_t>(i)]->size().x, 2.f * halfWidth, 1e-3f);
            EXPECT_FLOAT_EQ(bg->collider2Ds[static_cast<std::size_t>(i)]->size().y, BgHandler::kThickness);
        }
        for (int i = 2; i < 4; ++i) {
            EXPECT_FLOAT_EQ(bg->collider2Ds[static_cast<std::size_t>(i)]->size().x, BgHandler::kThickness);
            EXPECT_NEAR(bg->collider2Ds[static_cast<std::size_t>(i)]->size().y, 2.f * halfHeight, 1e-3f);
        }
    };
    const float size = bg->camera->orthographicSize();
    // The camera's size is half the view's height; half the width is that times the aspect, 405 /
    // 720 = 0.5625 here and 360 / 800 = 0.45 below.
    check(size * 405.f / 720.f, size);
    // A taller screen: the side walls grow with the view's height.
    sim.stepper().engine().GetSystem<engine::Renderer>().SetScreenSize(360, 800);
    check(size * 360.f / 800.f, size);
}

TEST(TimedEffectTest, AnEffectStaysOutForItsWholeLifetime) {
    BoardSimulator sim;
    sim.Load(level_test::MakeLevel({{3}}, 1));
    ObjectPoolDicManager* effects = LevelManager::Instance()->EffectPoolDicManager.get();
    engine::GameObject* crash = effects->GetObject("BlockCrash");
    ASSERT_NE(crash, nullptr);
    sim.Step(95);  // 1.9 s
    EXPECT_TRUE(crash->activeSelf());
    // The first object is still playing, so the pool must hand out a different one.
    EXPECT_NE(effects->GetObject("BlockCrash"), crash);
    // Ten more steps make 2.1 s, so the lifetime is pinned between 1.9 s and that.
    sim.Step(10);
    EXPECT_FALSE(crash->activeSelf());
    // The second object was taken at 1.9 s and is still out, which leaves the first as the one to
    // reuse.
    EXPECT_EQ(effects->GetObject("BlockCrash"), crash);
}

TEST(TimedEffectTest, ABreakingBrickShattersInTheSelectedSkinsOwnEffect) {
    struct Case {
        const char* skin;
        const char* effect;
    };
    const Case cases[] = {{"", "BlockCrash"},
                          {"ball-skin2", "BlockCrash_ball-skin2"},
                          {"ball-skin14", "BlockCrash_ball-skin14"},
                          {"ball-skin27", "BlockCrash_ball-skin27"},
                          {"ball-skin28", "BlockCrash"}};
    BoardSimulator sim;
    sim.Load(level_test::MakeLevel({{3}}, 1));
    std::set<std::uint32_t> tints;
    for (const Case& c : cases) {
        auto data = BoardPlayerData::Fresh();
        // The name is read through a reference to the loop's case, so the binding must be replaced
        // before that case goes out of scope for good.
        data.selectedBallName = [&c] { return std::string(c.skin); };
        BoardPlayerData::Bind(data);
        engine::GameObject* crash = LevelManager::Instance()->GetBlockCrashByBallName();
        ASSERT_NE(crash, nullptr) << c.skin;
        EXPECT_EQ(crash->name(), std::string(c.effect) + "(Clone)") << c.skin;
        // The colour is read from the effect's second child, which must carry a sprite renderer.
        const engine::Color tint =
            crash->transform()->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->color();
        const auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.f); };
        // Packs the colour into one number so that the set can compare it: red 1.0, green 0.5 and
        // blue 0 give 255, 127 and 0.
        tints.insert(byte(tint.r) << 16 | byte(tint.g) << 8 | byte(tint.b));
    }
    BoardPlayerData::Bind(BoardPlayerData::Fresh());
    // Five cases give four colours because the empty name and ball-skin28 both get the plain
    // crash.
    EXPECT_EQ(tints.size(), 4u);  // the plain crash and three skins of their own colours
}

}  // namespace
}  // namespace game
