#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/level/board/BgHandler.h"
#include "game/level/board/BoardManager.h"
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
    auto check = [&](float halfWidth, float halfHeight) {
        bg->SetColliders();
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
    EXPECT_NE(effects->GetObject("BlockCrash"), crash);
    sim.Step(10);
    EXPECT_FALSE(crash->activeSelf());
    EXPECT_EQ(effects->GetObject("BlockCrash"), crash);
}

}  // namespace
}  // namespace game
