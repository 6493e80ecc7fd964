// Contact reports: enter and exit of collisions and triggers, their order in time, the layer matrix,
// and callbacks that change the world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kR = 0.1f;

struct Recorded {
    ContactEventType type;
    std::uint32_t ball;
    std::uint32_t other;
    float time;  // seconds since the first step
    Vec2 normal;
};

class ContactEventsTest : public ::testing::Test {
protected:
    ContactEventsTest() {
        world.SetContactListener([this](const ContactEvent& e) {
            events.push_back({e.type, e.collider->Id(), e.other->Id(), elapsed + e.time, e.normal});
        });
    }

    PhysicsCollider* Ball(Vec2 at, Vec2 velocity, int layer = 0) {
        PhysicsBody* b = world.CreateBody(BodyType::Dynamic, at);
        PhysicsCollider* c = world.CreateCircle(b, {}, kR);
        c->SetMaterial({0.f, 1.f});
        c->SetLayer(layer);
        b->SetVelocity(velocity);
        return c;
    }
    PhysicsCollider* Brick(Vec2 at, Vec2 size, bool trigger = false, int layer = 0) {
        PhysicsCollider* c = world.CreateBox(world.CreateBody(BodyType::Static, at), {}, size);
        c->SetTrigger(trigger);
        c->SetLayer(layer);
        return c;
    }
    void Run(int steps, float dt = 0.02f) {
        for (int i = 0; i < steps; ++i) {
            world.Step(dt);
            elapsed += dt;
        }
    }
    std::vector<ContactEventType> Types() const {
        std::vector<ContactEventType> t;
        for (const Recorded& r : events) {
            t.push_back(r.type);
        }
        return t;
    }

    PhysicsWorld world;
    std::vector<Recorded> events;
    float elapsed = 0.f;
};

using T = ContactEventType;

TEST_F(ContactEventsTest, BounceIsAnEnterAndAnExitAtTheTimeOfImpact) {
    PhysicsCollider* wall = Brick({1.f, 0.f}, {0.2f, 2.f});
    PhysicsCollider* ball = Ball({0.f, 0.f}, {7.f, 0.f});
    Run(10);
    ASSERT_EQ(Types(), (std::vector<T>{T::CollisionEnter, T::CollisionExit}));
    EXPECT_EQ(events[0].ball, ball->Id());
    EXPECT_EQ(events[0].other, wall->Id());
    EXPECT_NEAR(events[0].time, (0.9f - kR) / 7.f, 1e-6f);
    EXPECT_FLOAT_EQ(events[0].normal.x, -1.f);
}

TEST_F(ContactEventsTest, ContactsOfAStepArriveInTimeOrderAcrossBalls) {
    Brick({0.f, 1.f}, {4.f, 0.2f});
    // The first ball reaches the ceiling late in the step, the second one early.
    PhysicsCollider* late = Ball({-1.f, 0.9f - kR - 0.1f}, {0.f, 7.f});
    PhysicsCollider* early = Ball({1.f, 0.9f - kR - 0.02f}, {0.f, 7.f});
    Run(1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].ball, early->Id());
    EXPECT_EQ(events[1].ball, early->Id());
    EXPECT_EQ(events[2].ball, late->Id());
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_LE(events[i - 1].time, events[i].time);
    }
}

TEST_F(ContactEventsTest, CrowdOfContactsArrivesInTimeThenFindingOrder) {
    // A ring of walls and hundreds of balls: some hit at one shared time (ties), the rest at times spread
    // over the step. Ties go body by body in creation order, and each body's enter before its exit.
    Brick({0.f, 2.f}, {8.f, 0.2f});
    Brick({0.f, -2.f}, {8.f, 0.2f});
    Brick({3.f, 0.f}, {0.2f, 8.f});
    Brick({-3.f, 0.f}, {0.2f, 8.f});
    std::vector<PhysicsCollider*> balls;
    std::uint32_t seed = 99u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (int i = 0; i < 400; ++i) {
        const bool tie = i % 3 == 0;
        // Ties: the same, smallest gap to the ceiling, at x positions out of creation order.
        const float x = tie ? 2.5f - 0.037f * static_cast<float>((i * 7) % 130) : next() * 5.f - 2.5f;
        const float y = tie ? 1.9f - kR - 0.0005f : 1.9f - kR - 0.001f - next() * 0.139f;
        balls.push_back(Ball({x, y}, {0.f, 7.f}));
    }
    Run(1);
    ASSERT_EQ(events.size(), 2 * balls.size());
    for (std::size_t i = 1; i < events.size(); ++i) {
        const Recorded& a = events[i - 1];
        const Recorded& b = events[i];
        ASSERT_TRUE(a.time < b.time || (a.time == b.time && a.ball <= b.ball)) << "at event " << i;
        if (a.ball == b.ball) {
            EXPECT_EQ(a.type, T::CollisionEnter);
            EXPECT_EQ(b.type, T::CollisionExit);
        }
    }
    EXPECT_EQ(events.front().ball, balls.front()->Id());  // a tie shared by a third of the balls comes first
}

TEST_F(ContactEventsTest, CornerShotReportsBothWallsInOrderWithinOneStep) {
    PhysicsCollider* right = Brick({1.1f, 0.f}, {0.2f, 4.f});
    PhysicsCollider* top = Brick({0.f, 1.1f}, {4.f, 0.2f});
    Ball({0.8f, 0.78f}, {7.f, 7.f});
    Run(1);
    ASSERT_EQ(Types(),
              (std::vector<T>{T::CollisionEnter, T::CollisionExit, T::CollisionEnter, T::CollisionExit}));
    EXPECT_EQ(events[0].other, right->Id());
    EXPECT_EQ(events[2].other, top->Id());
    EXPECT_LT(events[0].time, events[2].time);
}

TEST_F(ContactEventsTest, TriggerIsPassedThroughWithEnterThenExit) {
    PhysicsCollider* item = Brick({1.f, 0.f}, {0.4f, 0.4f}, true);
    PhysicsCollider* ball = Ball({0.f, 0.f}, {7.f, 0.f});
    Run(30);
    ASSERT_EQ(Types(), (std::vector<T>{T::TriggerEnter, T::TriggerExit}));
    EXPECT_EQ(events[0].other, item->Id());
    EXPECT_NEAR(events[0].time, (0.8f - kR) / 7.f, 1e-5f);
    EXPECT_NEAR(events[1].time, (1.2f + kR) / 7.f, 1e-5f);
    EXPECT_NEAR(ball->Body()->Velocity().x, 7.f, 1e-6f);  // not slowed, not turned
}

TEST_F(ContactEventsTest, SmallTriggerCrossedWithinOneStepStillReportsBoth) {
    Brick({0.25f, 0.f}, {0.05f, 0.05f}, true);
    Ball({0.f, 0.f}, {21.f, 0.f});  // 0.42 per step: the item lies wholly inside one step's path
    Run(1);
    EXPECT_EQ(Types(), (std::vector<T>{T::TriggerEnter, T::TriggerExit}));
}

TEST_F(ContactEventsTest, BallStayingInATriggerExitsWhenTheTriggerIsSwitchedOff) {
    PhysicsCollider* item = Brick({0.f, 0.f}, {1.f, 1.f}, true);
    PhysicsCollider* ball = Ball({0.f, 0.f}, {0.f, 0.f});
    Run(5);
    EXPECT_EQ(Types(), (std::vector<T>{T::TriggerEnter}));
    item->SetEnabled(false);
    Run(1);
    EXPECT_EQ(Types(), (std::vector<T>{T::TriggerEnter, T::TriggerExit}));
    item->SetEnabled(true);
    ball->Body()->SetSimulated(false);
    Run(2);
    EXPECT_EQ(events.size(), 2u);  // a ball that is not simulated touches nothing
}

TEST_F(ContactEventsTest, RestingContactStaysUntilTheBallLeaves) {
    world.SetGravity({0.f, -10.f});
    Brick({0.f, -0.5f}, {4.f, 1.f})->SetMaterial({0.f, 0.f});
    PhysicsCollider* ball = Ball({0.f, kR + 0.01f}, {0.f, 0.f});
    ball->SetMaterial({0.f, 0.f});
    Run(50);
    EXPECT_EQ(Types(), (std::vector<T>{T::CollisionEnter}));
    EXPECT_NEAR(ball->Body()->Position().y, kR, 1e-3f);
    ball->Body()->SetVelocity({0.f, 5.f});
    Run(2);
    EXPECT_EQ(Types(), (std::vector<T>{T::CollisionEnter, T::CollisionExit}));
}

TEST_F(ContactEventsTest, LayerMatrixDecidesWhichPairsTouch) {
    constexpr int kBall = 8, kBlock = 9, kBg = 10;
    world.Matrix().SetCollision(kBall, kBlock, false);
    Brick({0.5f, 0.f}, {0.2f, 1.f}, false, kBlock);
    PhysicsCollider* wall = Brick({1.5f, 0.f}, {0.2f, 1.f}, false, kBg);
    PhysicsCollider* ball = Ball({0.f, 0.f}, {7.f, 0.f}, kBall);
    Run(15);
    ASSERT_EQ(Types(), (std::vector<T>{T::CollisionEnter, T::CollisionExit}));
    EXPECT_EQ(events[0].other, wall->Id());
    EXPECT_LT(ball->Body()->Velocity().x, 0.f);
    EXPECT_FALSE(world.Matrix().ShouldCollide(kBlock, kBall));  // symmetric
    EXPECT_FALSE(world.Matrix().ShouldCollide(-1, 0));
    EXPECT_FALSE(world.Matrix().ShouldCollide(0, 32));
}

TEST_F(ContactEventsTest, BallsPassThroughEachOther) {
    PhysicsCollider* a = Ball({-1.f, 0.f}, {7.f, 0.f});
    PhysicsCollider* b = Ball({1.f, 0.f}, {-7.f, 0.f});
    Run(20);
    EXPECT_TRUE(events.empty());
    EXPECT_GT(a->Body()->Position().x, 1.f);
    EXPECT_LT(b->Body()->Position().x, -1.f);
}

TEST_F(ContactEventsTest, CallbackMayDestroyWhatItTouches) {
    // Two bricks are hit in one step; the first callback destroys the second brick and the ball.
    PhysicsCollider* first = Brick({0.4f, 0.f}, {0.1f, 1.f});
    PhysicsCollider* second = Brick({0.f, 0.4f}, {1.f, 0.1f});
    PhysicsCollider* ball = Ball({0.1f, 0.1f}, {20.f, 20.f});
    const std::uint32_t secondId = second->Id();
    std::vector<std::uint32_t> seen;
    world.SetContactListener([&](const ContactEvent& e) {
        seen.push_back(e.other->Id());
        if (e.other == first && e.type == ContactEventType::CollisionEnter) {
            world.DestroyCollider(second);
            world.DestroyBody(ball->Body());
            EXPECT_THROW(world.Step(0.02f), std::logic_error);
        }
    });
    world.Step(0.02f);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{first->Id()}));
    EXPECT_EQ(world.FindCollider(secondId), nullptr);
    EXPECT_EQ(world.Bodies().size(), 2u);
    world.Step(0.02f);  // and the world goes on
}

TEST_F(ContactEventsTest, ListenerExceptionIsRethrownAfterEveryEventWasDelivered) {
    Brick({1.f, 0.f}, {0.2f, 2.f});
    Ball({0.f, 0.f}, {7.f, 0.f});
    int calls = 0;
    world.SetContactListener([&](const ContactEvent&) {
        ++calls;
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(Run(10), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

// Corridors a little wider than a ball between the bricks of a full board: balls bounce from wall to
// wall several times a step, and each bounce begins exactly one contact.
TEST_F(ContactEventsTest, BallsInCorridorsBeginOneContactPerBounce) {
    constexpr float kCellW = 0.6048f, kCellH = 0.567f, kGap = 0.25f;
    Brick({-3.f, 0.f}, {0.5f, 20.f});
    Brick({3.f, 0.f}, {0.5f, 20.f});
    Brick({0.f, 4.25f}, {7.f, 0.5f});
    Brick({0.f, -4.25f}, {7.f, 0.5f});
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 9; ++col) {
            Brick({-2.42f + kCellW * col, -3.4f + kCellH * row}, {kCellW - kGap, kCellH - kGap});
        }
    }
    std::uint32_t seed = 99u;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (int i = 0; i < 100; ++i) {
        const Vec2 at = i % 2 == 0 ? Vec2{-2.42f + kCellW * (static_cast<int>(next() * 8.f) + 0.5f),
                                          -3.4f + next() * kCellH * 11.f}
                                   : Vec2{-2.42f + next() * kCellW * 8.f,
                                          -3.4f + kCellH * (static_cast<int>(next() * 11.f) + 0.5f)};
        const float a = next() * 6.2831853f;
        Ball(at, {7.f * std::cos(a), 7.f * std::sin(a)});
    }
    Run(100);
    std::map<std::pair<std::uint32_t, std::uint32_t>, bool> touching;
    std::map<std::uint32_t, std::uint32_t> lastHit;  // ball -> what it last began touching
    int begins = 0;
    for (const Recorded& r : events) {
        bool& in = touching[{r.ball, r.other}];
        if (r.type == T::CollisionEnter) {
            ++begins;
            EXPECT_FALSE(in) << "ball " << r.ball << " began touching " << r.other << " twice at " << r.time;
            // Off a convex shape a ball flies away: only another one can send it back.
            auto last = lastHit.find(r.ball);
            EXPECT_TRUE(last == lastHit.end() || last->second != r.other)
                << "ball " << r.ball << " hit " << r.other << " twice in a row at " << r.time;
            lastHit[r.ball] = r.other;
            in = true;
        } else if (r.type == T::CollisionExit) {
            EXPECT_TRUE(in);
            in = false;
        }
    }
    EXPECT_GT(begins, 100 * 100 / 2);  // about one bounce a ball a step at least
    for (const auto& [pair, in] : touching) {
        EXPECT_FALSE(in) << "a perfect bounce ends at once";
    }
}

}  // namespace
}  // namespace engine
