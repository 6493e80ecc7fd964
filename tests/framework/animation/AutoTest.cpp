/*
 * Drives the game::Auto animation routines by hand: a test creates a routine, advances a test
 * engine by frames of known length, calls MoveNext and reads back the position, rotation, scale or
 * colour. Since time comes from those frames, progress can be worked out beforehand: 0.25 s into a
 * 1 s linear move is a quarter of the way. MoveNext gives true while a routine goes on and false
 * on the step that ends it. Material colours, child lookup and quaternion angles are checked
 * directly, without stepping a routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/framework/animation/Auto.h"
#include "game/framework/animation/ObjectRecycling.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/support/FrameStepper.h"

using engine::GameObject;
using engine::Vector3;
using game::Auto;
using game::Ease;

namespace {

class AutoTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames.Step();
        object = GameObject::Create("mover");
    }
    // One frame of dt, then one step of the routine; false once it has ended.
    bool Step(game::AutoRoutine& r, double dt) {
        // MoveNext takes no dt, so the frame has to run first. Stepping several routines in turn
        // through here moves the clock once for each of them.
        frames.Step(dt);
        return r->MoveNext();
    }

    testing_support::FrameStepper frames;
    GameObject* object = nullptr;
};

TEST_F(AutoTest, MoveToCoversTheWayInEqualStepsAndEndsExactlyOnTarget) {
    // The fourth step already puts the object on the target but still returns true; it takes a
    // fifth to get false. Code that waits for the end therefore continues one frame after the
    // arrival.
    auto r = Auto::MoveTo(object->transform(), {4.f, 8.f, 0.f}, 1.f);
    for (float part : {0.25f, 0.5f, 0.75f, 1.f}) {
        ASSERT_TRUE(Step(r, 0.25));
        EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 4.f * part);
        EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 8.f * part);
    }
    EXPECT_FALSE(Step(r, 0.25));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{4.f, 8.f, 0.f}));
}

TEST_F(AutoTest, OvershootingCurvePassesTheTargetAndStillEndsOnIt) {
    auto r = Auto::MoveTo(object->transform(), {10.f, 0.f, 0.f}, 1.f, game::EaseType::BackOut);
    float highest = 0.f;
    while (Step(r, 0.01)) {
        highest = std::max(highest, object->transform()->localPosition().x);
    }
    // BackOut is 1 - x*x*(2.70158x - 1.70158) with x = 1 - t. It peaks near t = 0.58 at about 1.1,
    // so a move of 10 units gets to about 11.
    EXPECT_NEAR(highest, 11.f, 0.05f);
    EXPECT_EQ(object->transform()->localPosition().x, 10.f);
}

TEST_F(AutoTest, FrameLongerThanTheDurationShowsTheCurveEndThenTheTarget) {
    object->transform()->setLocalScale({1.f, 1.f, 1.f});
    auto r = Auto::ScaleTo(object->transform(), {3.f, 3.f, 3.f}, 0.1f);
    // The frame is three times the duration, yet progress stops at the curve's end: the scale is
    // 3, not the 7 that running on would give.
    EXPECT_TRUE(Step(r, 0.3));
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 3.f);
    EXPECT_FALSE(Step(r, 0.3));
}

TEST_F(AutoTest, TimeScaleZeroFreezesMotionAndWaitsButNotPredicates) {
    auto move = Auto::MoveTo(object->transform(), {1.f, 0.f, 0.f}, 1.f);
    auto wait = Auto::Wait(0.1f);
    int asked = 0;
    auto until = Auto::WaitUntil([&] { return ++asked >= 3; });
    // Scaled time stands still from here, so move and wait stay unfinished. The predicate is asked
    // once per MoveNext: the first two calls leave asked at 2, the third makes it 3 and ends the
    // routine.
    frames.engine().time().setTimeScale(0.f);
    for (int i = 0; i < 2; ++i) {
        frames.Step();
        EXPECT_TRUE(move->MoveNext());
        EXPECT_TRUE(wait->MoveNext());
        EXPECT_TRUE(until->MoveNext());
    }
    EXPECT_EQ(object->transform()->localPosition().x, 0.f);
    frames.Step();
    EXPECT_FALSE(until->MoveNext());
    EXPECT_EQ(asked, 3);
}

TEST_F(AutoTest, WaitUntilAlreadyTrueEndsAtItsFirstStep) {
    auto r = Auto::WaitUntil([] { return true; });
    EXPECT_FALSE(r->MoveNext());
}

TEST_F(AutoTest, RoutinesEndQuietlyOnceTheirObjectIsDestroyed) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    std::vector<game::AutoRoutine> routines{
        Auto::MoveTo(object->transform(), {1.f, 1.f, 0.f}, 1.f),
        Auto::RotateTo(object->transform(), {0.f, 0.f, 90.f}, 1.f),
        Auto::CurveTo(object->transform(), {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 1.f),
        Auto::Shake(object->transform(), 0.5f, 1.f),
        Auto::FadeAndDarkTo(sprite, 1.f, 0.f, 1.f, Ease::Linear),
        Auto::ScaleToAndTo(object->transform(), {2.f, 2.f, 2.f}, {1.f, 1.f, 1.f}, 1.f, Ease::Linear),
    };
    for (auto& r : routines) {
        EXPECT_TRUE(Step(r, 0.1));
    }
    frames.engine().Destroy(object);
    // The routines were given pointers to an object that is now destroyed, so each has to notice
    // that before it touches the transform or sprite again.
    frames.Step();
    for (auto& r : routines) {
        EXPECT_FALSE(r->MoveNext());
    }
}

TEST_F(AutoTest, FadesKeepTheColourReadAtTheFirstStep) {
    auto* image = object->AddComponent<engine::Image>();
    image->setColor({0.2f, 0.4f, 0.6f, 0.9f});
    auto fade = Auto::FadeTo(image, 0.f, 1.f, 1.f, Ease::Linear);
    image->setColor({0.1f, 0.3f, 0.5f, 0.9f});  // changed before the first step: that colour is kept
    ASSERT_TRUE(Step(fade, 0.25));
    // Linear from 0 to 1 over 1 s gives alpha 0.25 after a quarter. The image's own alpha of 0.9
    // plays no part, because this call names its start value.
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().g, 0.3f);

    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto dark = Auto::FadeAndDarkTo(sprite, 1.f, 0.f, 0.2f, Ease::Linear);
    while (Step(dark, 0.1)) {
    }
    EXPECT_EQ(sprite->color(), (engine::Color{0.f, 0.f, 0.f, 0.f}));
}

TEST_F(AutoTest, RendererFadeMovesItsOwnMaterialAndLeavesTheSharedOneAlone) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->setColor({0.5f, 0.5f, 0.5f, 0.8f});
    auto shared = std::make_shared<engine::Material>();
    shared->color = {1.f, 0.5f, 1.f, 1.f};
    sprite->setSharedMaterial(shared);
    // Overloads are chosen by static type, so the base pointer asks for the fade that works on the
    // renderer's material.
    engine::SortedRenderer* renderer = sprite;
    auto fade = Auto::FadeTo(renderer, 0.f, 1.f, 1.f, Ease::Linear);
    ASSERT_TRUE(Step(fade, 0.25));
    EXPECT_FLOAT_EQ(renderer->material().color.a, 0.25f);
    EXPECT_FLOAT_EQ(renderer->material().color.g, 0.5f) << "the material's colour read at the first step";
    EXPECT_FLOAT_EQ(shared->color.a, 1.f) << "the renderer fades its own instance";
    EXPECT_EQ(sprite->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.8f})) << "the sprite colour is its own";
    while (Step(fade, 0.25)) {
    }
    EXPECT_FLOAT_EQ(renderer->material().color.a, 1.f);
    auto out = Auto::FadeTo(renderer, 0.f, 0.2f, Ease::Linear);  // from the material's alpha at the call
    while (Step(out, 0.1)) {
    }
    EXPECT_FLOAT_EQ(renderer->material().color.a, 0.f);
}

TEST(MaterialTest, ColourMultipliesAndTheColourShiftMovesHueSaturationAndValue) {
    engine::Material plain;
    plain.color = {0.5f, 1.f, 1.f, 0.5f};
    EXPECT_EQ(plain.Apply({1.f, 0.5f, 1.f, 1.f}), (engine::Color{0.5f, 0.5f, 1.f, 0.5f}));

    engine::Material shift(engine::Material::kColorShift);
    // Red has hue 0, so 120 degrees turn it green. The settings add up on one material: _Val 0.5
    // then halves that green, and _Raviz 1 gives back the input although both earlier values are
    // still set.
    shift.SetFloat("_HueShift", 120.f);
    const engine::Color red{1.f, 0.f, 0.f, 1.f};
    const engine::Color shifted = shift.Apply(red);
    EXPECT_NEAR(shifted.g, 1.f, 1e-5f);
    EXPECT_NEAR(shifted.r, 0.f, 1e-5f);
    shift.SetFloat("_Val", 0.5f);
    EXPECT_NEAR(shift.Apply(red).g, 0.5f, 1e-5f);
    shift.SetFloat("_Raviz", 1.f);
    EXPECT_EQ(shift.Apply(red), red) << "fully mixed back";
}

TEST_F(AutoTest, ScaleToAndToReachesBothTargetsInHalves) {
    object->transform()->setLocalScale({1.f, 1.f, 1.f});
    auto r = Auto::ScaleToAndTo(object->transform(), {3.f, 3.f, 3.f}, {2.f, 2.f, 2.f}, 1.f, Ease::Linear);
    // Two steps of 0.25 s are half of the 1 s, where the first target 3 is reached; the other half
    // runs from 3 to 2.
    for (int i = 0; i < 2; ++i) {
        Step(r, 0.25);
    }
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 3.f);
    while (Step(r, 0.25)) {
    }
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
}

TEST_F(AutoTest, ShakeOfNoTimeRestoresTheStartAtOnce) {
    object->transform()->setLocalPosition({1.f, 2.f, 0.f});
    auto r = Auto::Shake(object->transform(), 3.f, 0.f);
    EXPECT_FALSE(Step(r, 0.1));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{1.f, 2.f, 0.f}));
}

TEST_F(AutoTest, LookAtTurnsTheObjectToItsHeading) {
    // Start, middle point and end lie on the y axis, so the heading is 90 degrees wherever the
    // step lands on the curve.
    auto r = Auto::CurveToGlobalLookAt(object->transform(), {0.f, 5.f, 0.f}, {0.f, 10.f, 0.f}, 1.f,
                                       Ease::Linear, -90.f);
    Step(r, 0.1);
    EXPECT_NEAR(object->transform()->eulerAngles().z, 0.f, 1e-3f);  // straight up, minus 90
}

TEST_F(AutoTest, LoopAndWaveFollowGameTime) {
    // Run takes a length, so time already spent is subtracted to arrive at 3.0. Loop with period 2
    // is then halfway through its second round. Wave's last argument is a share of the period:
    // 0.75 + 0.5 lands on the top, 0.75 + 0.25 on the middle.
    frames.Run(3.0 - frames.engine().time().time());
    EXPECT_NEAR(Auto::Loop(2.f, 0.f, 10.f), 5.f, 1e-3f);
    EXPECT_NEAR(Auto::Loop(2.f, 10.f, 0.f), 5.f, 1e-3f);
    EXPECT_NEAR(Auto::Wave(4.f, 0.f, 2.f), 0.f, 1e-3f);  // three quarters into the period: the bottom
    EXPECT_NEAR(Auto::Wave(4.f, 0.f, 2.f, 0.5f), 2.f, 1e-3f);
    EXPECT_NEAR(Auto::Wave(4.f, 0.f, 2.f, 0.25f), 1.f, 1e-3f);
}

TEST_F(AutoTest, DelayedEndsActOnLiveObjectsOnly) {
    game::TaskManager::Prepare();
    std::vector<GameObject*> recycled;
    game::ObjectRecycling::Bind([&](GameObject* o) { recycled.push_back(o); });
    GameObject* gone = GameObject::Create("gone");
    GameObject* kept = GameObject::Create("kept");
    GameObject* off = GameObject::Create("off");
    engine::Ref<GameObject> destroyed(object);
    Auto::DestroySelf(object, -1.f);
    Auto::RecycleSelf(gone, 0.5f);
    Auto::RecycleSelf(kept, 0.5f);
    Auto::DeactivateSelf(off, 0.f);
    // Destroyed before its 0.5 s are up, so kept alone may reach the recycler. The delays of -1
    // and 0 are due within the three frames that follow, while the 0.5 s ones still wait.
    frames.engine().Destroy(gone);
    frames.Steps(3);
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(recycled.empty());
    frames.Run(0.5);
    EXPECT_EQ(recycled, (std::vector<GameObject*>{kept}));
    // The bound lambda refers to the local vector, so it has to be unbound before the test
    // returns.
    game::ObjectRecycling::Bind(nullptr);
}

TEST_F(AutoTest, FindDeepChildPrefersDirectChildrenThenDepthFirst) {
    GameObject* a = GameObject::Create("a", object->transform());
    GameObject* b = GameObject::Create("b", object->transform());
    // This x lies three levels down, the one under b two. Searching a to its full depth before b
    // finds the deeper one; going level by level would return the other.
    GameObject* deepUnderA = GameObject::Create("x", GameObject::Create("a1", a->transform())->transform());
    GameObject::Create("x", b->transform());
    EXPECT_EQ(Auto::FindDeepChild(object->transform(), "x"), deepUnderA->transform());
    GameObject* direct = GameObject::Create("x", object->transform());
    EXPECT_EQ(Auto::FindDeepChild(object->transform(), "x"), direct->transform());
    EXPECT_EQ(Auto::FindDeepChild(object->transform(), "none"), nullptr);
}

}  // namespace

namespace {

TEST(QuaternionTest, EulerAnglesSurviveTheRoundTrip) {
    // Angles are expected back between 0 and 360: 300 and 350 must not return as -60 and -10,
    // though the rotation would be the same.
    for (Vector3 e : {Vector3{0.f, 0.f, 90.f}, Vector3{31.5f, 207.f, 95.f}, Vector3{300.f, 10.f, 350.f}}) {
        const Vector3 back = engine::Quaternion::Euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-2f);
        EXPECT_NEAR(back.y, e.y, 1e-2f);
        EXPECT_NEAR(back.z, e.z, 1e-2f);
    }
}

TEST_F(AutoTest, QuaternionRotationsTakeTheShortWayAndEndOnTarget) {
    object->transform()->setLocalEulerAngles({0.f, 0.f, 350.f});
    auto r = Auto::RotateTo(object->transform(), engine::Quaternion::Euler({0.f, 0.f, 30.f}), 1.f);
    ASSERT_TRUE(Step(r, 0.25));
    const float z = object->transform()->localEulerAngles().z;
    EXPECT_TRUE(z > 350.f || z < 30.f) << z;  // through 0, not back through 180
    while (Step(r, 0.25)) {
    }
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 30.f, 1e-3f);

    object->transform()->setLocalEulerAngles({0.f, 0.f, 10.f});
    // RotateFrom takes the angle it finds, 10 degrees, as its target, so that angle must be set
    // before the call.
    auto from = Auto::RotateFrom(object->transform(), engine::Quaternion::Euler({0.f, 0.f, 80.f}), 0.5f);
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 80.f, 1e-3f);  // at once, at the call
    while (Step(from, 0.25)) {
    }
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 10.f, 1e-3f);
}

}  // namespace
