// The same scene stepped the same way gives the same bits, now and in every later build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A board with bricks, corner triangles, a spinning and a sliding brick, items and 40 balls fired one
// after another, as a volley is.
std::uint64_t RunVolley(int steps) {
    PhysicsWorld world;
    world.Matrix().SetCollision(1, 1, false);
    auto solid = [&](BodyType type, Vec2 at) { return world.CreateBody(type, at); };
    for (Vec2 w : {Vec2{-2.9f, 0.f}, Vec2{2.9f, 0.f}}) {
        world.CreateBox(solid(BodyType::Static, w), {}, {0.3f, 10.f})->SetMaterial({0.f, 1.f});
    }
    world.CreateBox(solid(BodyType::Static, {0.f, 4.2f}), {}, {6.f, 0.3f})->SetMaterial({0.f, 1.f});
    world.CreateBox(solid(BodyType::Static, {0.f, -3.8f}), {}, {6.f, 0.3f})->SetMaterial({0.f, 1.f});
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 9; ++col) {
            const Vec2 at{0.6048f * col - 2.42f, 0.567f * row - 0.2f};
            PhysicsBody* b = solid(BodyType::Static, at);
            PhysicsCollider* c = nullptr;
            if ((row + col) % 5 == 0) {
                const Vec2 tri[3] = {{-0.29f, -0.27f}, {0.29f, -0.27f}, {-0.29f, 0.27f}};
                c = world.CreatePolygon(b, tri);
            } else if ((row * 9 + col) % 7 == 3) {
                c = world.CreateBox(b, {}, {0.4f, 0.4f});
                c->SetTrigger(true);
            } else {
                c = world.CreateBox(b, {}, {0.58f, 0.54f});
            }
            c->SetMaterial({0.f, 1.f});
        }
    }
    PhysicsBody* spinner = solid(BodyType::Kinematic, {0.3f, 3.3f});
    world.CreateBox(spinner, {}, {0.5f, 0.5f})->SetMaterial({0.f, 1.f});
    spinner->SetAngularVelocity(-2.6f);
    PhysicsBody* slider = solid(BodyType::Kinematic, {-1.5f, 3.3f});
    world.CreateBox(slider, {}, {0.58f, 0.54f})->SetMaterial({0.f, 1.f});

    std::uint64_t contacts = 0;
    world.SetContactListener([&](const ContactEvent& e) { contacts = contacts * 31 + e.other->Id(); });
    std::vector<PhysicsBody*> balls;
    const float aim = 1.2f;
    for (int step = 0; step < steps; ++step) {
        if (step % 3 == 0 && balls.size() < 40) {
            PhysicsBody* b = world.CreateBody(BodyType::Dynamic, {0.3f, -3.5f});
            PhysicsCollider* c = world.CreateCircle(b, {}, 0.07f);
            c->SetLayer(1);
            c->SetMaterial({0.f, 1.f});
            b->SetVelocity({7.f * std::cos(aim), 7.f * std::sin(aim)});
            balls.push_back(b);
        }
        slider->MovePosition({-1.5f + std::sin(step * 0.03f), 3.3f});
        world.Step(0.02f);
    }
    return world.StateHash() ^ contacts;
}

TEST(DeterminismTest, SameVolleyGivesTheSameBits) {
    EXPECT_EQ(RunVolley(500), RunVolley(500));
}

TEST(DeterminismTest, GoldenHashOfAVolley) {
    // Changing this value means the simulation changed: a deliberate change of the physics updates it.
    EXPECT_EQ(RunVolley(500), 17324816169046685826ull);
}

}  // namespace
}  // namespace engine
