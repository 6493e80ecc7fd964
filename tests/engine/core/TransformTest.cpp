/*
 * Builds small trees of game objects, changes transforms in them and reads the results back
 * through their descendants. The expected values are worked out by hand or by walking up the
 * parents. The later tests concern a world pose that is kept between reads: it must follow changes
 * made above it, and its change count must tell whether something derived from it is still good.
 * Every test creates a FrameStepper before its first object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

// Compares x and y within 1e-4 and leaves z out. The tolerance covers the rounding of turned and
// scaled points; the tests of the kept pose compare exactly instead.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(TransformTest, WorldPointsComposeThroughParents) {
    testing_support::FrameStepper frames;
    auto* parent = GameObject::Create("p")->transform();
    parent->setLocalPosition({10.f, 0.f});
    parent->setLocalEulerAngles({0.f, 0.f, 90.f});
    parent->setLocalScale({2.f, 2.f, 1.f});
    auto* child = GameObject::Create("c", parent)->transform();
    child->setLocalPosition({1.f, 0.f});
    // Scale 2 takes (1, 0) to (2, 0), the 90 degree turn takes that to (0, 2), and the parent's
    // position (10, 0) makes it (10, 2).
    ExpectNear(child->position(), {10.f, 2.f});
    ExpectNear(parent->InverseTransformPoint(child->position()), {1.f, 0.f});
    // The point is a world one, so the local position has to come from the parent's inverse: (-10,
    // 0) relative to the parent, turned back to (0, 10), halved to (0, 5).
    child->setPosition({0.f, 0.f});
    ExpectNear(child->position(), {0.f, 0.f});

    auto* other = GameObject::Create("o")->transform();
    // With true the world position survives the change of parent, so the local one is worked out
    // anew. The checks below look at both child lists, because the move has to leave the old one
    // too.
    child->SetParent(other, true);
    ExpectNear(child->position(), {0.f, 0.f});
    EXPECT_EQ(other->childCount(), 1);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(other->Find("c"), child);
}

TEST(TransformTest, SiblingOrderIsKept) {
    testing_support::FrameStepper frames;
    auto* root = GameObject::Create("root")->transform();
    for (const char* n : {"a", "b", "c"}) {
        GameObject::Create(n, root);
    }
    // Moving c to the front turns a, b, c into c, a, b, which puts b at index 2. Index 3 is one
    // past the end and gives null.
    root->Find("c")->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "c");
    EXPECT_EQ(root->GetChild(2)->gameObject()->name(), "b");
    EXPECT_EQ(root->GetChild(3), nullptr);
}

TEST(TransformTest, RectTransformAnchorsPlaceChildren) {
    testing_support::FrameStepper frames;
    auto* canvas = static_cast<RectTransform*>(GameObject::CreateUI("canvas")->transform());
    canvas->setSizeDelta({720.f, 1280.f});
    auto* bar = static_cast<RectTransform*>(GameObject::CreateUI("bar", canvas)->transform());
    // Stretched along the top edge, 100 high, pivot at its top.
    bar->setAnchors({0.f, 1.f}, {1.f, 1.f});
    bar->setPivot({0.5f, 1.f});
    bar->setSizeDelta({0.f, 100.f});
    bar->setAnchoredPosition({0.f, 0.f});
    // The canvas spans -360 to 360 and -640 to 640. The bar's width is the anchor span of 720 plus
    // a size delta of 0, its height a span of 0 plus 100. Its pivot is its top edge, at y = 640,
    // so the rectangle starts at 640 - 100 = 540.
    const Rect r = bar->worldRect();
    EXPECT_FLOAT_EQ(r.width, 720.f);
    EXPECT_FLOAT_EQ(r.height, 100.f);
    EXPECT_FLOAT_EQ(r.x, -360.f);
    EXPECT_FLOAT_EQ(r.y, 540.f);
}

// The world pose is kept between reads: every change above a transform must reach it, whatever was
// read in between, and it must be the very value worked out through the parents.
TEST(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
    testing_support::FrameStepper frames;
    auto* top = GameObject::Create("top")->transform();
    auto* mid = GameObject::Create("mid", top)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    mid->setLocalPosition({1.f, 0.5f, 0.f});
    leaf->setLocalPosition({0.3f, -0.2f, 0.f});
    elsewhere->setLocalPosition({-4.f, 1.f, 0.f});
    // Each call reads the leaf's pose, so the next change meets a pose that was already kept and
    // has to replace it.
    auto exact = [&](const char* step) {
        SCOPED_TRACE(step);
        const Vector3 p = leaf->position(), e = leaf->eulerAngles(), s = leaf->lossyScale();
        const Vector3 ref = leaf->TransformPoint({});
        EXPECT_EQ(p.x, ref.x);
        EXPECT_EQ(p.y, ref.y);
        // Sums and products run from the leaf upwards. Float results depend on the order of the
        // operations and the comparison below is exact, so another order here could fail on the
        // last bit.
        float angle = leaf->localEulerAngles().z, scale = leaf->localScale().x;
        for (const Transform* t = leaf->parent(); t; t = t->parent()) {
            angle += t->localEulerAngles().z;
            scale *= t->localScale().x;
        }
        EXPECT_EQ(e.z, angle);
        EXPECT_EQ(s.x, scale);
    };
    exact("first read");
    top->setLocalPosition({2.f, 0.f, 0.f});
    exact("top moved");
    top->setLocalEulerAngles({0.f, 0.f, 30.f});
    (void)mid->position();  // only the middle one read between two changes of the top
    // At this point mid has been read since the turn and leaf has not, so leaf is two changes
    // behind while its parent was behind by none.
    top->setLocalScale({1.5f, 1.5f, 1.f});
    exact("top turned and scaled");
    mid->Rotate(-12.5f);
    top->Translate({0.f, 1.f, 0.f});
    exact("middle turned, top moved");
    // With false the local values stay, so the leaf's world position jumps to wherever the new
    // parent puts it.
    leaf->SetParent(elsewhere, false);
    exact("under another parent");
    elsewhere->setPosition({0.f, 0.f, 0.f});
    mid->setLocalPosition({9.f, 9.f, 0.f});  // the old parent no longer matters
    exact("new parent moved");
    // The new parent is now at the origin without turn or scale, so the leaf's world x is its
    // local 0.3. An offset of 9 would show that the old parent still counted.
    EXPECT_EQ(leaf->position().x, 0.3f);
}

// What is worked out from a world pose may be kept while its change count stays: every change above
// moves the count, even one read back before the count is asked again, and setting the very value
// does not.
TEST(TransformTest, ChangeCountMovesWithEveryChangeAboveAndOnlyThen) {
    testing_support::FrameStepper frames;
    auto* top = GameObject::Create("top")->transform();
    auto* leaf = GameObject::Create("leaf", top)->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    top->setLocalPosition({1.f, 2.f, 0.f});
    top->setLocalScale({2.f, 2.f, 1.f});
    leaf->setLocalPosition({0.5f, 0.f, 0.f});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The cases run in order on the same transforms. Once "another parent" has run, the leaf no
    // longer hangs from top, which is why the last case expects no move. The case of a zero's sign
    // rules out comparing with ==, since -0.f == 0.f is true and the count must still move.
    const Case cases[] = {
        {"same local position", [&] { top->setLocalPosition(top->localPosition()); }, false},
        {"same angles and scale",
         [&] {
             top->setLocalEulerAngles(top->localEulerAngles());
             top->setLocalScale(top->localScale());
         },
         false},
        {"same world position", [&] { leaf->setPosition(leaf->position()); }, false},
        {"top moved", [&] { top->setLocalPosition({1.f, 3.f, 0.f}); }, true},
        {"top turned, read before asking", [&] {
             // The read inside the change brings the pose up to date before the count is asked, so
             // a count that only reported a pending change would miss this one.
             top->Rotate(15.f);
             (void)leaf->position();
         },
         true},
        {"a zero's sign", [&] { leaf->setLocalPosition({0.5f, -0.f, 0.f}); }, true},
        {"another parent", [&] { leaf->SetParent(elsewhere, false); }, true},
        {"the old parent", [&] { top->setLocalPosition({7.f, 7.f, 0.f}); }, false},
    };
    // The pose is read first, so that both samples of the count are taken with the pose up to
    // date.
    auto count = [&] {
        (void)leaf->worldPose();
        return leaf->changeCount();
    };
    for (const Case& c : cases) {
        const std::uint32_t before = count();
        c.change();
        // Only a difference matters; how far the count moves is left open.
        EXPECT_EQ(count() != before, c.moves) << c.what;
    }
}

}  // namespace
