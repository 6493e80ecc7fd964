/*
 * Drives the button and decoration animations frame by frame on a manual clock and checks the
 * scale, position, rotation and active state they leave. The pointer tests give the input first
 * and step a frame before reading the result; the timed ones run for a number of seconds and
 * compare with the expected pose. The fixture presses a UI button through a canvas and raycaster,
 * while the last test presses a plain object through a camera and a collider.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/shell/widgets/BounceAnimation.h"
#include "game/shell/widgets/ButtonScaleUpDown.h"
#include "game/shell/widgets/ButtonTransition.h"
#include "game/shell/widgets/PuddingAnimation.h"
#include "game/shell/widgets/ShineRotate.h"
#include "tests/support/FrameStepper.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;

namespace {

class ButtonAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        e().GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        e().GetSystem<engine::EventSystem>();
        e().Build([&] {
            auto* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::GraphicRaycaster>();
            button = GameObject::CreateUI("Button", canvas->transform());
            static_cast<engine::RectTransform*>(button->transform())->setSizeDelta({200.f, 100.f});
            // The image gives the raycaster something to hit; the two button scripts draw nothing
            // themselves.
            button->AddComponent<engine::Image>();
            glow = GameObject::CreateUI("Glow", button->transform());
            scaler = button->AddComponent<ButtonScaleUpDown>();
            transition = button->AddComponent<ButtonTransition>();
            transition->target = glow;
        });
        // Lets the new components run once. Glow is created active, and the first test expects it
        // hidden from here on, so the transition has to have switched its target off by now.
        frames.Step();
    }
    engine::Engine& e() { return frames.engine(); }
    engine::Input& input() { return e().GetSystem<engine::Input>(); }
    float Scale() const { return button->transform()->localScale().x; }

    // kOn is the centre of the 720 by 1280 screen. The centred 200 by 100 button spans 590 to 690
    // in y, so kOff at 1000 is well outside it.
    static constexpr Vector2 kOn{360.f, 640.f};
    static constexpr Vector2 kOff{360.f, 1000.f};

    testing_support::FrameStepper frames;
    GameObject* button = nullptr;
    GameObject* glow = nullptr;
    ButtonScaleUpDown* scaler = nullptr;
    ButtonTransition* transition = nullptr;
};

TEST_F(ButtonAnimationsTest, PressDragOffAndBackThenReleaseOutside) {
    EXPECT_FALSE(glow->activeSelf());
    input().PressPointer(kOn);
    frames.Step();
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_TRUE(glow->activeSelf());

    // The pointer is still down: leaving the button alone is enough to undo the pressed look.
    input().MovePointer(kOff);
    frames.Step();
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_FALSE(glow->activeSelf());

    // Coming back with the same press held brings the pressed look back without a new press.
    input().MovePointer(kOn);
    frames.Step();
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_TRUE(glow->activeSelf());

    input().MovePointer(kOff);
    input().ReleasePointer(kOff, 0, 1);
    frames.Steps(3);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_FALSE(glow->activeSelf());
    // Scale and glow look the same for a pointer dragged off and for one released, so only these
    // flags show that the press has really ended.
    EXPECT_FALSE(scaler->isClick);
    EXPECT_FALSE(transition->isClick);
}

TEST_F(ButtonAnimationsTest, PointerPassingOverWithoutAPressChangesNothing) {
    input().MovePointer(kOn);
    frames.Step();
    input().MovePointer(kOff);
    frames.Step();
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_FALSE(glow->activeSelf());
}

// With no target set, the handlers must neither fail nor switch their own object off. They are
// called directly, so no raycast has to find the object.
TEST_F(ButtonAnimationsTest, TransitionWithoutTargetLeavesItsButtonAlone) {
    GameObject* other = nullptr;
    e().Build([&] {
        other = GameObject::CreateUI("Other", button->transform());
        other->AddComponent<ButtonTransition>();
    });
    engine::PointerEventData data;
    other->GetComponent<ButtonTransition>()->OnPointerDown(data);
    other->GetComponent<ButtonTransition>()->OnPointerUp(data);
    EXPECT_TRUE(other->activeSelf());
}

// One second takes the scale from 1 to 1.02 by 0.97 and the next brings it back, so a full cycle
// lasts two seconds.
TEST_F(ButtonAnimationsTest, PuddingBreathesBetweenItsScaleAndTheFactorOncePerSecond) {
    PuddingAnimation* pudding = nullptr;
    GameObject* icon = nullptr;
    e().Build([&] {
        icon = GameObject::Create("Icon");
        pudding = icon->AddComponent<PuddingAnimation>();
    });
    frames.Run(1.0);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.02f, 1e-3f);
    EXPECT_NEAR(icon->transform()->localScale().y, 0.97f, 1e-3f);
    frames.Run(1.0);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.f, 1e-3f);
    // Stops half way through a swing, where the scale is away from 1, so that the reset on
    // disabling can be seen. The comparison after it is exact: the scale is set back at once,
    // without a frame in between.
    frames.Run(0.5);
    pudding->setEnabled(false);
    EXPECT_EQ(icon->transform()->localScale().x, 1.f);
    frames.Run(0.5);
    EXPECT_EQ(icon->transform()->localScale().y, 1.f);
}

// The badge rests at y 40 and rises by its height of 12 to 52 after one second.
TEST_F(ButtonAnimationsTest, BounceKeepsItsRestPositionOverManySwitches) {
    BounceAnimation* bounce = nullptr;
    engine::RectTransform* rect = nullptr;
    e().Build([&] {
        auto* badge = GameObject::CreateUI("Badge", button->transform());
        rect = static_cast<engine::RectTransform*>(badge->transform());
        rect->setAnchoredPosition({5.f, 40.f});
        bounce = badge->AddComponent<BounceAnimation>();
        bounce->height = 12.f;
    });
    frames.Run(1.0);
    EXPECT_NEAR(rect->anchoredPosition().y, 52.f, 1e-2f);
    // Each round switches the bounce off in mid-air and on again. If enabling took a displaced
    // position as the new rest, the error would grow from round to round; instead y has to be
    // exactly 40 every time.
    for (int i = 0; i < 4; ++i) {
        frames.Run(0.3);
        bounce->setEnabled(false);
        EXPECT_EQ(rect->anchoredPosition().y, 40.f);
        bounce->setEnabled(true);
    }
    bounce->setEnabled(false);
    EXPECT_EQ(rect->anchoredPosition().y, 40.f);
    EXPECT_EQ(rect->anchoredPosition().x, 5.f);
}

// 90 degrees a second for two seconds makes 180. One frame of 1/60 second turns 1.5 degrees, so
// the tolerance of 2 allows for being a single frame off.
TEST_F(ButtonAnimationsTest, ShineTurnsByItsSpeedPerSecond) {
    GameObject* shine = nullptr;
    e().Build([&] {
        shine = GameObject::Create("Shine");
        shine->AddComponent<ShineRotate>()->zSpeed = 90.f;
    });
    frames.Run(2.0);
    EXPECT_NEAR(shine->transform()->localEulerAngles().z, 180.f, 2.f);
}

}  // namespace

namespace {

// There is no canvas here. An orthographic size of 8 shows 16 units over 1280 pixels, or 80 pixels
// a unit, so the 2 by 2 box covers 160 pixels around the centre, y 560 to 720. The other point, at
// 1100, misses it.
TEST(ColliderPressTest, AnObjectWithAColliderIsPressedByThePointerOverIt) {
    testing_support::FrameStepper frames;
    auto& e = frames.engine();
    e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
    GameObject* icon = nullptr;
    e.Build([&] {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->setTag("MainCamera");
        camera->setOrthographicSize(8.f);
        icon = GameObject::Create("Icon");
        icon->AddComponent<engine::BoxCollider2D>()->setSize({2.f, 2.f});
        icon->AddComponent<ButtonScaleUpDown>();
    });
    frames.Step();
    auto& input = e.GetSystem<engine::Input>();
    const Vector2 centre{360.f, 640.f};
    const Vector2 away{360.f, 1100.f};
    input.PressPointer(centre);
    frames.Step();
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.1f);
    input.MovePointer(away);
    frames.Step();
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.f);
    input.MovePointer(centre);
    frames.Step();
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.1f);
    // This release happens over the object, unlike the one in the canvas test, and must shrink it
    // too.
    input.ReleasePointer(centre);
    frames.Step();
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.f);
    // A press elsewhere does nothing.
    input.PressPointer(away);
    frames.Step();
    // The pointer arrives still held down, but its press began elsewhere, so the object must not
    // grow.
    input.MovePointer(centre);
    frames.Step();
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.f);
}

}  // namespace
