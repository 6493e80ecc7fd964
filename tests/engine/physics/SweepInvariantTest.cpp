// Invariants over many shots: no tunnelling, never inside a solid, speed kept by perfect bounces, and
// moving or spinning bricks pushing balls without swallowing them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestGeometry.h"

namespace engine {
namespace {

using testgeo::Solid;

// Radius of the balls in these tests. Paths follow ball centres, so a centre closer than kR to a
// solid means the disc overlaps it.
constexpr float kR = 0.07f;

// A closed room with small, thin, seamed, turned, round and triangular obstacles.
std::vector<Solid> Room() {
    std::vector<Solid> s;
    // Box takes a centre and a full size, so this wall's inner face is at -1.6 + 0.1 = -1.5. A
    // length of 3.4 reaches 1.7 both ways, which closes the corners.
    s.push_back(testgeo::Box(-1.6f, 0.f, 0.2f, 3.4f));
    s.push_back(testgeo::Box(1.6f, 0.f, 0.2f, 3.4f));
    s.push_back(testgeo::Box(0.f, -1.6f, 3.4f, 0.2f));
    s.push_back(testgeo::Box(0.f, 1.6f, 3.4f, 0.2f));
    s.push_back(testgeo::Box(-0.9f, 0.9f, 0.1f, 0.1f));   // smaller than one step at 3x
    s.push_back(testgeo::Box(0.5f, -0.2f, 0.02f, 0.8f));  // thin wall
    for (int i = 0; i < 3; ++i) {                         // seamless row
        // Centres at -0.9, -0.6 and -0.3 with a width of 0.3 put the shared edges at -0.75 and
        // -0.45, where a ball can meet two boxes at once.
        s.push_back(testgeo::Box(-0.9f + 0.3f * i, -0.8f, 0.3f, 0.28f));
    }
    s.push_back(testgeo::Box(0.9f, 0.8f, 0.3f, 0.3f, 0.5f));                     // turned
    s.push_back(Solid{{}, {-0.2f, 0.4f}, 0.12f});                                // round
    s.push_back(Solid{{{0.9f, -1.1f}, {1.3f, -1.1f}, {1.3f, -0.6f}}, {}, 0.f});  // triangle
    return s;
}

void AddSolids(PhysicsWorld& world, const std::vector<Solid>& solids, float bounce = 1.f) {
    for (const Solid& s : solids) {
        PhysicsBody* b = world.CreateBody(BodyType::Static);
        PhysicsCollider* c =
            s.points.empty() ? world.CreateCircle(b, s.center, s.radius) : world.CreatePolygon(b, s.points);
        // ASSERT_NE needs a function that returns void, and on failure it leaves this helper but
        // not the calling test.
        ASSERT_NE(c, nullptr);
        c->SetMaterial({0.f, bounce});
    }
}

// Clearance of the segment from every solid, looking closely only at solids near it.
float Clearance(const std::vector<Solid>& solids, Vec2 a, Vec2 b) {
    // Comes back unchanged when no solid is near, and then passes the callers' checks against kR.
    float best = 1e30f;
    // A skipped solid is more than 0.2 away along one axis, well beyond kR = 0.07. Results are
    // exact only up to this margin, so comparing them with a larger limit needs a larger margin.
    const float margin = 0.2f;
    for (const Solid& s : solids) {
        float x0 = s.center.x - s.radius, x1 = s.center.x + s.radius, y0 = s.center.y - s.radius,
              y1 = s.center.y + s.radius;
        if (!s.points.empty()) {
            x0 = y0 = 1e30f;
            x1 = y1 = -1e30f;
            for (Vec2 p : s.points) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                y1 = std::max(y1, p.y);
            }
        }
        if (std::max(a.x, b.x) < x0 - margin || std::min(a.x, b.x) > x1 + margin ||
            std::max(a.y, b.y) < y0 - margin || std::min(a.y, b.y) > y1 + margin) {
            continue;
        }
        best = std::min(best, testgeo::SegmentDistance(s, a, b));
    }
    return best;
}

// One ball is reused, and each shot lasts one step. Its start, contact positions and end form a
// path whose segments are all measured, so passing through a wall shows even when both ends are
// clear.
TEST(SweepInvariantTest, MillionRandomShotsNeverTunnelNorEndInsideASolid) {
    const std::vector<Solid> solids = Room();
    PhysicsWorld world;
    AddSolids(world, solids);
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic);
    world.CreateCircle(ball, {}, kR)->SetMaterial({0.f, 1.f});
    std::vector<Vec2> path;
    world.SetContactListener([&](const ContactEvent& e) {
        if (e.type == ContactEventType::CollisionEnter) {
            // The normal points from the surface to the ball, so going kR along it from the
            // contact point gives the ball's centre at impact.
            path.push_back(e.point + e.normal * kR);
        }
    });

    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> pos(-1.45f, 1.45f), ang(0.f, 6.2831853f), unit(0.f, 1.f);
    int shots = 0, bounced = 0, failures = 0;
    while (shots < 1000000) {
        const Vec2 start{pos(rng), pos(rng)};
        // Starts in or touching a solid are drawn again without being counted; the extra 1e-3
        // keeps a shot from beginning in contact.
        if (Clearance(solids, start, start) < kR + 1e-3f) {
            continue;
        }
        ++shots;
        const float a = ang(rng);
        // In a step of 0.02 these speeds cover 0.14 and 0.42, both far more than the 0.02 thin
        // wall, so looking only at end positions would miss hits.
        const float speed = unit(rng) < 0.5f ? 7.f : 21.f;
        ball->SetPose(start, 0.f);
        ball->SetVelocity({std::cos(a) * speed, std::sin(a) * speed});
        // Must come before Step, because the listener appends to the path while the step runs.
        path.assign(1, start);
        world.Step(0.02f);
        path.push_back(ball->Position());
        // Start and end alone make two points, so a third means at least one contact.
        bounced += path.size() > 2;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const float clear = Clearance(solids, path[i], path[i + 1]);
            // 1e-4 allows for rounding. Each bad segment is counted, but only the first five are
            // reported.
            if (clear < kR - 1e-4f && failures++ < 5) {
                ADD_FAILURE() << "shot " << shots << " from (" << start.x << "," << start.y << ") angle " << a
                              << " speed " << speed << ": path segment " << i << " comes within " << clear;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(bounced, 100000);  // the room is small enough that many shots meet something
}

TEST(SweepInvariantTest, PerfectBouncesKeepTheSpeed) {
    const std::vector<Solid> solids = Room();
    PhysicsWorld world;
    AddSolids(world, solids);
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic, {-1.2f, -1.3f});
    world.CreateCircle(ball, {}, kR)->SetMaterial({0.f, 1.f});
    ball->SetVelocity({7.f * std::cos(0.7f), 7.f * std::sin(0.7f)});
    int bounces = 0;
    float worst = 0.f;
    float previous = ball->Velocity().Length();
    world.SetContactListener([&](const ContactEvent& e) {
        if (e.type == ContactEventType::CollisionEnter) {
            // The solids are static, so this length is the ball's own speed. Comparing
            // neighbouring impacts finds a single bad bounce; the check after the loop finds slow
            // drift.
            const float now = e.relativeVelocity.Length();
            worst = std::max(worst, std::fabs(now - previous));
            previous = now;
            ++bounces;
        }
    });
    for (int i = 0; i < 20000; ++i) {
        world.Step(0.02f);
    }
    EXPECT_GT(bounces, 2000);
    EXPECT_LT(worst, 1e-5f);
    EXPECT_NEAR(ball->Velocity().Length(), 7.f, 1e-3f);
}

TEST(SweepInvariantTest, FrictionAndPartialBounceTakeTheirShare) {
    PhysicsWorld world;
    PhysicsBody* floor = world.CreateBody(BodyType::Static);
    // The top face is at y = 0, so the ball touches when its centre is at 0.07, after (0.5 - 0.07)
    // / 4 = 0.1075 s, inside the single 0.2 s step.
    world.CreateBox(floor, {0.f, -0.5f}, {10.f, 1.f})->SetMaterial({0.5f, 0.5f});
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic, {0.f, 0.5f});
    world.CreateCircle(ball, {}, kR)->SetMaterial({0.5f, 0.f});
    ball->SetVelocity({2.f, -4.f});
    world.Step(0.2f);
    // Bounce max(0.5, 0) halves the normal speed; friction sqrt(0.5 * 0.5) x the normal impulse (6) is
    // more than the tangent speed of 2, which stops the slide.
    EXPECT_NEAR(ball->Velocity().y, 2.f, 1e-5f);
    EXPECT_NEAR(ball->Velocity().x, 0.f, 1e-5f);
}

// Every step, no ball may overlap a spinning bar or a sliding brick at their poses after the step.
TEST(SweepInvariantTest, MovingAndSpinningBricksNeverSwallowBalls) {
    PhysicsWorld world;
    const std::vector<Solid> walls = {
        testgeo::Box(-1.6f, 0.f, 0.2f, 3.4f), testgeo::Box(1.6f, 0.f, 0.2f, 3.4f),
        testgeo::Box(0.f, -1.6f, 3.4f, 0.2f), testgeo::Box(0.f, 1.6f, 3.4f, 0.2f)};
    AddSolids(world, walls);
    // The bar's corners reach about 0.802 from its centre, up to y = 1.302. That leaves about
    // 0.198 below the wall's face at 1.5, enough for a ball 0.14 wide to get by without being
    // crushed.
    PhysicsBody* bar = world.CreateBody(BodyType::Kinematic, {0.f, 0.5f});
    world.CreateBox(bar, {}, {1.6f, 0.12f})->SetMaterial({0.f, 1.f});
    bar->SetAngularVelocity(6.f);
    PhysicsBody* slider = world.CreateBody(BodyType::Kinematic, {0.f, -0.8f});
    world.CreateBox(slider, {}, {0.5f, 0.3f})->SetMaterial({0.f, 1.f});
    std::vector<PhysicsBody*> balls;
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> ang(0.f, 6.2831853f), xs(-1.4f, 1.4f);
    for (int i = 0; i < 60; ++i) {
        PhysicsBody* b = world.CreateBody(BodyType::Dynamic, {xs(rng), i % 2 ? 1.3f : -1.35f});
        world.CreateCircle(b, {}, kR)->SetMaterial({0.f, 1.f});
        const float a = ang(rng);
        b->SetVelocity({7.f * std::cos(a), 7.f * std::sin(a)});
        balls.push_back(b);
    }
    int overlaps = 0;
    for (int step = 0; step < 3000; ++step) {
        // The slider goes to and fro as a tweened brick does, through MovePosition.
        const float x = 1.f * std::sin(step * 0.05f);
        // The target is set before each Step, which carries the slider there. Neighbouring targets
        // are at most 0.05 apart, or 2.5 units/s.
        slider->MovePosition({x, -0.8f});
        world.Step(0.02f);
        const ShapeGeometry& g1 = bar->Colliders()[0]->WorldShape();
        const ShapeGeometry& g2 = slider->Colliders()[0]->WorldShape();
        Solid s1, s2;
        // Only the first count entries of the vertex array belong to the shape.
        s1.points.assign(g1.vertices.begin(), g1.vertices.begin() + g1.count);
        s2.points.assign(g2.vertices.begin(), g2.vertices.begin() + g2.count);
        for (PhysicsBody* b : balls) {
            const Vec2 p = b->Position();
            const float clear = std::min(
                {testgeo::PointDistance(s1, p), testgeo::PointDistance(s2, p), Clearance(walls, p, p)});
            if (clear < kR - 1e-4f && overlaps++ < 5) {
                ADD_FAILURE() << "step " << step << " ball " << b->Id() << " at " << p.x << "," << p.y
                              << " clearance " << clear;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
}

TEST(SweepInvariantTest, MovingBrickAddsItsVelocityToTheBounce) {
    PhysicsWorld world;
    PhysicsBody* brick = world.CreateBody(BodyType::Kinematic, {1.f, 0.f});
    world.CreateBox(brick, {}, {0.4f, 0.4f})->SetMaterial({0.f, 1.f});
    brick->SetVelocity({-1.f, 0.f});
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic, {0.f, 0.f});
    // The ball keeps its default material. The larger bounce of a pair counts, so the brick's 1
    // makes the bounce perfect.
    world.CreateCircle(ball, {}, kR);
    ball->SetVelocity({7.f, 0.f});
    // The gap is 0.8 - 0.07 = 0.73 and closes at 8 units/s, so they meet after about 0.091 s, in
    // the fifth of these steps.
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
    }
    // 8 units/s towards the brick in its frame, 8 away after: -8 - 1 in the world.
    EXPECT_NEAR(ball->Velocity().x, -9.f, 1e-4f);
    EXPECT_NEAR(ball->Velocity().y, 0.f, 1e-5f);
    EXPECT_LT(ball->Position().x, brick->Position().x - 0.2f - kR + 1e-4f);
}

TEST(SweepInvariantTest, BallLeftInsideATeleportedBrickIsPushedOutAtTheNextStep) {
    PhysicsWorld world;
    PhysicsBody* brick = world.CreateBody(BodyType::Static, {5.f, 0.f});
    world.CreateBox(brick, {}, {0.6f, 0.6f});
    // Once the brick is at the origin, its top face is 0.1 from this centre and its right face
    // 0.25, so the way out is clearly upwards.
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic, {0.05f, 0.2f});
    world.CreateCircle(ball, {}, kR)->SetMaterial({0.f, 1.f});
    ball->SetVelocity({0.f, -1.f});
    brick->SetPosition({0.f, 0.f});  // now overlapping the ball
    world.Step(0.02f);
    // The nearest way out is the top face; the ball was moving into it, so it bounces up.
    EXPECT_GE(ball->Position().y, 0.3f + kR - 1e-5f);
    EXPECT_NEAR(ball->Velocity().y, 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine
