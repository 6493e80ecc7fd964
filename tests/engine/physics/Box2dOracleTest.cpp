// Times of impact and normals of our sweeps checked against Box2D's conservative advancement and GJK
// distance, contact by contact along each shot.
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kRadius = 0.07f;
constexpr float kDt = 0.02f;

struct Shape {
    std::vector<Vec2> points;  // convex polygon, or empty for a circle
    Vec2 center;
    float radius = 0.f;
};

Shape Box(float cx, float cy, float w, float h, float angle = 0.f) {
    const ShapeGeometry g = ShapeGeometry::Box({cx, cy}, {w, h}, angle);
    Shape s;
    for (int i = 0; i < g.count; ++i) {
        s.points.push_back(g.vertices[i]);
    }
    return s;
}
Shape Poly(std::vector<Vec2> pts) {
    return Shape{std::move(pts), {}, 0.f};
}
Shape Disc(float cx, float cy, float r) {
    return Shape{{}, {cx, cy}, r};
}

// A slice of the board: walls, ceiling, a seamless row of bricks, a row with gaps, triangles, a turned
// brick and a round bumper.
std::vector<Shape> BoardScene() {
    std::vector<Shape> s;
    s.push_back(Box(-2.85f, 0.f, 0.2f, 10.f));  // left wall, inner face x = -2.75
    s.push_back(Box(2.85f, 0.f, 0.2f, 10.f));   // right wall, inner face x = 2.75
    s.push_back(Box(0.f, 4.6f, 6.f, 0.2f));     // ceiling, inner face y = 4.5
    s.push_back(Box(0.f, -4.6f, 6.f, 0.2f));    // floor, inner face y = -4.5
    for (int i = 0; i < 4; ++i) {               // seamless row: faces at y = 2.0 .. 2.56
        s.push_back(Box(-2.45f + 0.6f * i, 2.28f, 0.6f, 0.56f));
    }
    for (int i = 0; i < 3; ++i) {  // row with 0.02 gaps
        s.push_back(Box(0.65f + 0.6f * i, 1.28f, 0.58f, 0.54f));
    }
    s.push_back(
        Poly({{-0.3f, 3.2f}, {0.3f, 3.2f}, {-0.3f, 3.76f}}));  // corner brick, hypotenuse faces up-right
    s.push_back(Poly({{1.2f, 3.2f}, {1.8f, 3.2f}, {1.8f, 3.76f}}));  // mirrored
    s.push_back(Box(-1.2f, 0.2f, 0.4f, 0.4f, 0.7853982f));           // brick turned by 45 degrees
    s.push_back(Disc(2.f, -1.f, 0.25f));
    return s;
}

struct OracleHit {
    int shape = -1;
    float time = 0.f;  // seconds from the start of the sweep
    Vec2 normal;
};

class Box2dOracle {
public:
    explicit Box2dOracle(const std::vector<Shape>& shapes) : shapes_(shapes) {
        for (const Shape& s : shapes_) {
            std::vector<b2Vec2> v;
            for (Vec2 p : s.points) {
                v.push_back({p.x, p.y});
            }
            if (v.empty()) {
                v.push_back({s.center.x, s.center.y});
            }
            verts_.push_back(v);
        }
    }

    // Proxy of a shape with no skin radius (Box2D polygons normally carry one).
    b2DistanceProxy ShapeProxy(int i) const {
        b2DistanceProxy p;
        p.m_vertices = verts_[i].data();
        p.m_count = static_cast<int>(verts_[i].size());
        p.m_radius = shapes_[i].radius;
        return p;
    }
    // The ball as a point whose radius makes Box2D's target separation (radius - 3 slop) our radius.
    b2DistanceProxy BallProxy() const {
        b2DistanceProxy p;
        p.m_vertices = &origin_;
        p.m_count = 1;
        p.m_radius = kRadius + 3.f * b2_linearSlop;
        return p;
    }

    // A ball leaving a convex shape cannot meet it again before touching another, so the shape last hit
    // is left out (Box2D would report it as touching at once).
    std::optional<OracleHit> FirstHit(Vec2 p0, Vec2 v, float duration, int exclude) const {
        std::optional<OracleHit> best;
        for (int i = 0; i < static_cast<int>(shapes_.size()); ++i) {
            if (i == exclude) {
                continue;
            }
            b2TOIInput in;
            in.proxyA = ShapeProxy(i);
            in.proxyB = BallProxy();
            in.sweepA = b2Sweep{b2Vec2_zero, b2Vec2_zero, b2Vec2_zero, 0.f, 0.f, 0.f};
            const Vec2 p1 = p0 + v * duration;
            in.sweepB = b2Sweep{b2Vec2_zero, {p0.x, p0.y}, {p1.x, p1.y}, 0.f, 0.f, 0.f};
            in.tMax = 1.f;
            b2TOIOutput out;
            b2TimeOfImpact(&out, &in);
            if (out.state != b2TOIOutput::e_touching) {
                continue;
            }
            const float t = out.t * duration;
            const Vec2 n = Normal(i, p0 + v * t);
            if (Dot(n, v) >= 0.f) {
                continue;  // touching while moving away: no impact
            }
            if (!best || t < best->time) {
                best = OracleHit{i, t, n};
            }
        }
        return best;
    }

    // Distance of the ball's centre from shape i (minus the shape's own radius) and the normal there.
    std::pair<float, Vec2> Distance(int i, Vec2 center) const {
        b2DistanceInput in;
        in.proxyA = ShapeProxy(i);
        in.proxyA.m_radius = 0.f;
        b2DistanceProxy ball;
        const b2Vec2 c{center.x, center.y};
        ball.m_vertices = &c;
        ball.m_count = 1;
        ball.m_radius = 0.f;
        in.proxyB = ball;
        in.transformA.SetIdentity();
        in.transformB.SetIdentity();
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const Vec2 d{out.pointB.x - out.pointA.x, out.pointB.y - out.pointA.y};
        return {out.distance - shapes_[i].radius, Normalize(d)};
    }
    Vec2 Normal(int i, Vec2 center) const { return Distance(i, center).second; }

private:
    std::vector<Shape> shapes_;
    std::vector<std::vector<b2Vec2>> verts_;
    b2Vec2 origin_{0.f, 0.f};
};

struct Shot {
    std::string name;
    Vec2 start;
    float angleDeg;
    int contacts;  // contacts to compare along the path
};

void PrintTo(const Shot& shot, std::ostream* os) {
    *os << shot.name;
}

struct Contact {
    float time;
    Vec2 center;
    Vec2 normal;
    Vec2 velocityBefore;
    PhysicsCollider* other;
};

class Box2dOracleTest : public ::testing::TestWithParam<std::tuple<Shot, float>> {};

TEST_P(Box2dOracleTest, ContactsMatchBox2dTimeOfImpactAndNormal) {
    const auto& [shot, speed] = GetParam();
    const std::vector<Shape> shapes = BoardScene();
    const Box2dOracle oracle(shapes);

    PhysicsWorld world;
    std::vector<PhysicsCollider*> colliders;
    for (const Shape& s : shapes) {
        PhysicsBody* b = world.CreateBody(BodyType::Static);
        PhysicsCollider* c =
            s.points.empty() ? world.CreateCircle(b, s.center, s.radius) : world.CreatePolygon(b, s.points);
        ASSERT_NE(c, nullptr);
        c->SetMaterial({0.f, 1.f});
        colliders.push_back(c);
    }
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic, shot.start);
    world.CreateCircle(ball, {}, kRadius)->SetMaterial({0.f, 1.f});
    const float a = shot.angleDeg * 3.14159265f / 180.f;
    const Vec2 v0{std::cos(a) * speed, std::sin(a) * speed};
    ball->SetVelocity(v0);

    std::vector<Contact> contacts;
    float stepStart = 0.f;
    world.SetContactListener([&](const ContactEvent& e) {
        if (e.type == ContactEventType::CollisionEnter) {
            contacts.push_back(
                {stepStart + e.time, e.point + e.normal * kRadius, e.normal, e.relativeVelocity, e.other});
        }
    });
    for (int i = 0; i < 400 && static_cast<int>(contacts.size()) < shot.contacts + 1; ++i) {
        world.Step(kDt);
        stepStart += kDt;
    }
    ASSERT_GE(static_cast<int>(contacts.size()), shot.contacts) << shot.name;

    Vec2 p = shot.start;
    Vec2 v = v0;
    float t0 = 0.f;
    int last = -1;
    for (int k = 0; k < shot.contacts; ++k) {
        const Contact& ours = contacts[k];
        SCOPED_TRACE(shot.name + " contact " + std::to_string(k));
        // Box2D from the same state: which shape, when, and with which normal.
        const auto hit = oracle.FirstHit(p, v, 8.f / speed, last);
        ASSERT_TRUE(hit.has_value());
        const float approach = std::fabs(Dot(Normalize(v), hit->normal));
        // Box2D stops within 0.25 slop of the target distance; along the path that is slop / approach.
        const float tolTime = (0.25f * b2_linearSlop + 2e-4f) / (speed * std::max(approach, 0.05f));
        EXPECT_NEAR(ours.time - t0, hit->time, tolTime);

        // Our contact centre must be at exactly one radius from the shape it hit, as Box2D's GJK measures.
        const int shape =
            static_cast<int>(std::find(colliders.begin(), colliders.end(), ours.other) - colliders.begin());
        ASSERT_LT(shape, static_cast<int>(shapes.size()));
        const auto [dist, n] = oracle.Distance(shape, ours.center);
        EXPECT_NEAR(dist, kRadius, 1e-4f);
        EXPECT_GT(Dot(ours.normal, n), std::cos(1e-3f))
            << "normal " << ours.normal.x << "," << ours.normal.y << " vs " << n.x << "," << n.y;
        // Where Box2D's shape differs from ours (equal times at a seam), both must be touched.
        if (hit->shape != shape) {
            EXPECT_NEAR(oracle.Distance(hit->shape, ours.center).first, kRadius, 2e-3f);
        }
        // The ball bounced as a perfect reflection about the normal.
        ASSERT_LT(k + 1, static_cast<int>(contacts.size()) + 1);
        const Vec2 expected = v - n * (2.f * Dot(v, n));
        const Vec2 after =
            k + 1 < static_cast<int>(contacts.size()) ? contacts[k + 1].velocityBefore : ball->Velocity();
        EXPECT_NEAR(after.x, expected.x, 2e-3f * speed);
        EXPECT_NEAR(after.y, expected.y, 2e-3f * speed);
        p = ours.center + ours.normal * kContactSkin;
        v = after;
        t0 = ours.time;
        last = shape;
    }
}

const Shot kShots[] = {
    {"straight_up_into_face", {-1.85f, 0.5f}, 90.f, 2},
    {"straight_up_at_seam", {-2.15f, 0.5f}, 90.f, 2},
    {"up_at_gap_between_bricks", {0.94f, 0.3f}, 90.f, 3},
    {"grazing_corner_inside", {0.36f - kRadius + 0.002f, 0.2f}, 90.f, 2},
    {"grazing_corner_outside_misses", {0.36f - kRadius - 0.002f, 0.2f}, 90.f, 2},
    {"shallow_along_seamless_row", {-2.6f, 1.85f}, 3.f, 3},
    {"into_wall_ceiling_corner", {2.2f, 3.9f}, 45.f, 3},
    {"into_brick_wall_corner", {-2.5f, 0.6f}, 97.f, 3},
    {"triangle_hypotenuse", {0.4f, 3.9f}, 225.f, 2},
    {"turned_brick_corner", {-1.2f, -2.f}, 90.f, 2},
    {"turned_brick_face", {-0.4f, -0.6f}, 135.f, 2},
    {"round_bumper", {1.9f, -3.f}, 88.f, 2},
    {"minimum_aim_angle", {0.f, -4.f}, 5.f, 4},
    {"steep_aim_angle", {0.f, -4.f}, 175.f, 4},
};

std::string ShotName(const ::testing::TestParamInfo<std::tuple<Shot, float>>& info) {
    return std::get<0>(info.param).name + (std::get<1>(info.param) > 10.f ? "_3x" : "_1x");
}

INSTANTIATE_TEST_SUITE_P(Shots, Box2dOracleTest,
                         ::testing::Combine(::testing::ValuesIn(kShots), ::testing::Values(7.f, 21.f)),
                         ShotName);

}  // namespace
}  // namespace engine
