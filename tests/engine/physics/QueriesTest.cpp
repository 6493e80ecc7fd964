// Ray and circle casts, overlaps, and the reflecting cast behind the guide line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

class QueriesTest : public ::testing::Test {
protected:
    // Size is the full width and height, so a box at x = 2 that is 0.5 wide has its near face at
    // 1.75. Each box gets its own static body, and no test here steps the world: queries must see
    // colliders as soon as they are made or changed.
    PhysicsCollider* Box(Vec2 at, Vec2 size, int layer = 0, bool trigger = false) {
        PhysicsCollider* c = world.CreateBox(world.CreateBody(BodyType::Static, at), {}, size);
        c->SetLayer(layer);
        c->SetTrigger(trigger);
        return c;
    }
    PhysicsWorld world;
};

TEST_F(QueriesTest, RayAndCircleCastReportTheFirstSurface) {
    PhysicsCollider* near = Box({2.f, 0.f}, {0.5f, 1.f});
    Box({4.f, 0.f}, {0.5f, 1.f});
    const RaycastHit ray = world.RayCast({0.f, 0.2f}, {1.f, 0.f}, 10.f);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider, near);
    EXPECT_FLOAT_EQ(ray.distance, 1.75f);
    EXPECT_FLOAT_EQ(ray.point.x, 1.75f);
    EXPECT_FLOAT_EQ(ray.normal.x, -1.f);
    // Fraction is the distance over the cast's full length: 1.75 / 10.
    EXPECT_NEAR(ray.fraction, 0.175f, 1e-6f);

    // The circle's centre stops one radius short of the face, 1.75 - 0.25 = 1.5. Centroid is that
    // centre, while point stays on the surface.
    const RaycastHit circle = world.CircleCast({0.f, 0.2f}, 0.25f, {1.f, 0.f}, 10.f);
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle.distance, 1.5f);
    EXPECT_FLOAT_EQ(circle.centroid.x, 1.5f);
    EXPECT_FLOAT_EQ(circle.point.x, 1.75f);

    EXPECT_FALSE(world.RayCast({0.f, 0.2f}, {1.f, 0.f}, 1.7f));  // too short
    EXPECT_FALSE(world.RayCast({0.f, 0.2f}, {0.f, 0.f}, 10.f));  // no direction
    EXPECT_FALSE(world.RayCast({0.f, 0.2f}, {-1.f, 0.f}, 10.f));
}

TEST_F(QueriesTest, CircleCastPassesACornerByItsRoundedEdge) {
    Box({0.f, 0.f}, {1.f, 1.f});
    // Aimed up past the corner (0.5, -0.5), 0.05 inside the radius: meets the corner, not the face.
    const RaycastHit hit = world.CircleCast({0.5f + 0.15f, -2.f}, 0.2f, {0.f, 1.f}, 5.f);
    ASSERT_TRUE(hit);
    // The centre passes 0.15 to the side of the corner, so they are one radius apart when it is
    // sqrt(0.04 - 0.0225), about 0.132, below it. The normal runs from the corner to the centre.
    // Growing the box by the radius with square corners would wrongly stop the circle at y = -0.7.
    const float dy = std::sqrt(0.2f * 0.2f - 0.15f * 0.15f);
    EXPECT_NEAR(hit.centroid.y, -0.5f - dy, 1e-5f);
    EXPECT_NEAR(hit.normal.x, 0.15f / 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, -dy / 0.2f, 1e-5f);
    // At 0.21 to the side the corner is out of reach of the 0.2 radius.
    EXPECT_FALSE(world.CircleCast({0.5f + 0.21f, -2.f}, 0.2f, {0.f, 1.f}, 5.f));
}

TEST_F(QueriesTest, FilterSelectsLayersTriggersAndStartOverlaps) {
    // Made from far to near, so creation order can't pass for distance order. The nearest, item,
    // is a trigger, which the default filter looks past.
    PhysicsCollider* bg = Box({3.f, 0.f}, {0.2f, 2.f}, 10);
    PhysicsCollider* block = Box({2.f, 0.f}, {0.2f, 2.f}, 9);
    PhysicsCollider* item = Box({1.f, 0.f}, {0.2f, 2.f}, 9, true);
    QueryFilter bgOnly;
    bgOnly.layerMask = 1u << 10;
    EXPECT_EQ(world.CircleCast({0.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f, bgOnly).collider, bg);
    EXPECT_EQ(world.CircleCast({0.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f).collider, block);
    QueryFilter withTriggers;
    withTriggers.hitTriggers = true;
    EXPECT_EQ(world.CircleCast({0.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f, withTriggers).collider, item);
    // Ignoring the block leaves bg, because item is still skipped as a trigger.
    QueryFilter ignoring;
    ignoring.ignore = block;
    EXPECT_EQ(world.CircleCast({0.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f, ignoring).collider, bg);

    // Starting inside the block: reported at once, or looked past.
    const RaycastHit inside = world.CircleCast({2.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f);
    EXPECT_EQ(inside.collider, block);
    EXPECT_EQ(inside.distance, 0.f);
    QueryFilter skipStart;
    skipStart.startInColliders = false;
    EXPECT_EQ(world.CircleCast({2.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f, skipStart).collider, bg);

    // Disabling takes effect on the next query, with no step between.
    block->SetEnabled(false);
    EXPECT_EQ(world.CircleCast({0.f, 0.f}, 0.07f, {1.f, 0.f}, 20.f).collider, bg);
}

TEST_F(QueriesTest, OverlapCircleListsWhatItCoversByIdAndNotWhatItTouches) {
    PhysicsCollider* a = Box({0.f, 0.f}, {1.f, 1.f});
    PhysicsCollider* b = Box({1.f, 0.f}, {1.f, 1.f});
    Box({0.f, 1.25f}, {1.f, 0.5f});
    // The boxes share the side x = 0.5, where this circle is centred, so it covers part of both.
    EXPECT_EQ(world.OverlapCircleAll({0.5f, 0.f}, 0.1f), (std::vector<PhysicsCollider*>{a, b}));
    // A radius of 0.6 also reaches 0.1 into b, yet the single answer is a, the first of the two by
    // id.
    EXPECT_EQ(world.OverlapCircle({0.f, 0.f}, 0.6f), a);
    // Touching b's side and the top box's underside exactly: neither counts.
    EXPECT_EQ(world.OverlapCircleAll({0.f, 0.5f}, 0.5f), (std::vector<PhysicsCollider*>{a}));
    EXPECT_EQ(world.OverlapCircle({5.f, 5.f}, 0.1f), nullptr);
}

TEST_F(QueriesTest, TraceReflectsOffWallsUpToTheBounceCount) {
    // The walls reach y = 20, above the path's last hit at about 13.5, so the trace can't slip
    // past their ends.
    Box({-2.1f, 0.f}, {0.2f, 40.f});  // inner faces at x = -2 and x = 2
    Box({2.1f, 0.f}, {0.2f, 40.f});
    const float r = 0.07f;
    const Vec2 dir = Normalize({1.f, 1.f});
    // At 45 degrees the path climbs as far as it moves sideways, which is why the checks below use
    // one number for both.
    const CastPath path = world.TraceCircle({0.f, 0.f}, r, dir, 100.f, 3);
    ASSERT_EQ(path.hits.size(), 4u);  // the first hit and three bounces
    // The start is a point too, so hits[i - 1] belongs to points[i].
    ASSERT_EQ(path.points.size(), 5u);
    const float run = 2.f * (2.f - r);  // centre to centre across the gap
    EXPECT_NEAR(path.points[1].x, 2.f - r, 1e-5f);
    EXPECT_NEAR(path.points[1].y, 2.f - r, 1e-5f);
    for (int i = 2; i < 5; ++i) {
        EXPECT_NEAR(std::fabs(path.points[i].x), 2.f - r, 1e-4f);
        EXPECT_NEAR(path.points[i].y - path.points[i - 1].y, run, 1e-4f);
        EXPECT_NEAR(path.hits[i - 1].normal.x, path.points[i].x > 0.f ? -1.f : 1.f, 1e-6f);
    }
    // The first leg covers half the gap, 1.93, and the three others 3.86 each, all times sqrt(2):
    // about 19.1. That is well under 100, so the bounce count ends this path, not its length.
    EXPECT_NEAR(path.length, std::sqrt(2.f) * ((2.f - r) + 3.f * run), 1e-3f);

    // A short trace ends in the open, exactly at its length.
    const CastPath shortPath = world.TraceCircle({0.f, 0.f}, r, dir, 3.f, 5);
    ASSERT_EQ(shortPath.hits.size(), 1u);
    EXPECT_NEAR(shortPath.length, 3.f, 1e-5f);
    const Vec2 end = shortPath.points.back();
    // The first leg uses about 2.73 of the 3 units, which leaves 0.27 after the bounce. That last
    // point has no hit of its own.
    EXPECT_NEAR((end - shortPath.points[1]).Length(), 3.f - std::sqrt(2.f) * (2.f - r), 1e-4f);
    EXPECT_LT(end.x, shortPath.points[1].x);  // it turned back
}

}  // namespace
}  // namespace engine
