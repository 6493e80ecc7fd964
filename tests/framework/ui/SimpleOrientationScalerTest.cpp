/*
 * Checks that a scaler enlarges its object while the main camera is wider than it is tall, and
 * gives the original size back in portrait. The camera supplies the aspect, the scaler component
 * turns it into a local scale, and FrameStepper runs the frames in which a changed aspect takes
 * effect. Tests therefore set an aspect, step, and then compare the scale. The camera is made
 * before the scaled object, because the right scale is expected straight after creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/framework/ui/ScreenOrientation.h"
#include "game/framework/ui/SimpleOrientationScaler.h"
#include "tests/support/FrameStepper.h"

using namespace game;
using engine::Vector3;

namespace {

class OrientationTest : public ::testing::Test {
protected:
    engine::Camera* MakeCamera(float aspect) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->setAspect(aspect);
        return camera;
    }
    // The scale is set before the component is added, because the scaler takes the scale it finds
    // at that moment as its portrait scale.
    SimpleOrientationScaler* MakeScaled(Vector3 scale) {
        auto* go = engine::GameObject::Create("Scaled");
        go->transform()->setLocalScale(scale);
        return go->AddComponent<SimpleOrientationScaler>();
    }

    testing_support::FrameStepper frames;
};

TEST_F(OrientationTest, PortraitUpToASquareScreen) {
    struct Case {
        float aspect;
        // The limit is a square screen: aspect 1.0 still counts as portrait and 1.0001 already
        // does not.
        bool portrait;
    } cases[] = {{0.4615f, true},  {0.5625f, true},  {0.75f, true},    {1.0f, true},
                 {1.0001f, false}, {1.3333f, false}, {1.7778f, false}, {2.1667f, false}};
    engine::Camera* camera = MakeCamera(1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        camera->setAspect(c.aspect);
        EXPECT_EQ(ScreenOrientation::IsPortrait(camera), c.portrait);
    }
    EXPECT_TRUE(ScreenOrientation::IsPortrait(nullptr));

    // Without an aspect of its own the camera follows the screen.
    camera->ResetAspect();
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    // 720 / 1280 is 0.5625, so portrait; swapped, the ratio is about 1.78, so landscape.
    renderer.SetScreenSize(720, 1280);
    EXPECT_TRUE(ScreenOrientation::IsPortrait(camera));
    renderer.SetScreenSize(1280, 720);
    EXPECT_FALSE(ScreenOrientation::IsPortrait(camera));
}

TEST_F(OrientationTest, ScaleFollowsTheCameraFrameByFrame) {
    struct Frame {
        float aspect;
        float scale;  // each axis
    };
    struct Case {
        const char* name;
        float startAspect;
        float startScale;  // right after creation
        std::vector<Frame> frames;
    } cases[] = {
        {"portrait phone turned over and back",
         0.5625f,
         1.f,
         {{0.5625f, 1.f}, {1.0f, 1.f}, {1.0001f, 1.5f}, {1.7778f, 1.5f}, {1.0f, 1.f}, {0.75f, 1.f}}},
        {"created in landscape", 1.7778f, 1.5f, {{1.7778f, 1.5f}, {0.5f, 1.f}, {2.f, 1.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Camera* camera = MakeCamera(c.startAspect);
        SimpleOrientationScaler* scaler = MakeScaled(Vector3::one());
        // No frame has run yet, so a scaler created in landscape must already have applied its
        // factor of 1.5 while being added.
        EXPECT_EQ(scaler->transform()->localScale(), Vector3::one() * c.startScale);
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(f.aspect);
            camera->setAspect(f.aspect);
            frames.Step();
            EXPECT_EQ(scaler->transform()->localScale(), Vector3::one() * f.scale);
            EXPECT_EQ(SimpleOrientationScaler::isPortrait, f.aspect <= 1.f);
        }
        // Both objects go at once, so the next case starts with its own camera as the one in the
        // scene.
        frames.engine().DestroyImmediate(scaler->gameObject());
        frames.engine().DestroyImmediate(camera->gameObject());
    }
}

TEST_F(OrientationTest, TheCreationScaleIsThePortraitScaleAndMultiplierIsRead) {
    engine::Camera* camera = MakeCamera(0.5f);
    SimpleOrientationScaler* scaler = MakeScaled({2.f, 0.5f, 1.f});
    // Changed after creation and still used at the next turn to landscape: 2 * 1.2 = 2.4, 0.5 *
    // 1.2 = 0.6 and 1 * 1.2 = 1.2.
    scaler->Multiplier = 1.2f;
    camera->setAspect(1.5f);
    frames.Step();
    const Vector3 landscape = scaler->transform()->localScale();
    EXPECT_FLOAT_EQ(landscape.x, 2.4f);
    EXPECT_FLOAT_EQ(landscape.y, 0.6f);
    EXPECT_FLOAT_EQ(landscape.z, 1.2f);
    camera->setAspect(0.5f);
    frames.Step();
    // Compared exactly, so returning to portrait must leave no rounding behind from the
    // multiplication by 1.2.
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(2.f, 0.5f, 1.f));
}

TEST_F(OrientationTest, LeftAloneWithZeroScaleOrWithoutACamera) {
    engine::Camera* camera = MakeCamera(0.5f);
    SimpleOrientationScaler* zero = MakeScaled(Vector3::zero());
    camera->setAspect(2.f);
    frames.Step();
    EXPECT_EQ(zero->transform()->localScale(), Vector3::zero());

    // The camera goes away: the test reads portrait, but with no camera there is nothing to scale for.
    SimpleOrientationScaler* unit = MakeScaled(Vector3::one());
    // The camera still has aspect 2 from above, so this object starts out enlarged.
    EXPECT_EQ(unit->transform()->localScale(), Vector3::one() * 1.5f);
    frames.engine().Destroy(camera->gameObject());
    // Gives the destroyed camera time to go and the scaler a frame without it.
    frames.Steps(2);
    EXPECT_TRUE(SimpleOrientationScaler::isPortrait);
    EXPECT_EQ(unit->transform()->localScale(), Vector3::one() * 1.5f);
}

}  // namespace
