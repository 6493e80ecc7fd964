// The ball prototype on the engine's physics, stepped by hand.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/devtools/BallTest.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

class BallTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder fills body and ball, so both are null until the scene has been loaded.
        frames.engine().RegisterScene("Ball", [this](engine::Scene&) {
            engine::GameObject* o = engine::GameObject::Create("BallTest");
            body = o->AddComponent<engine::Rigidbody2D>();
            o->AddComponent<engine::CircleCollider2D>()->setRadius(0.07f);
            ball = o->AddComponent<BallTest>();
        });
        frames.engine().LoadScene("Ball");
        frames.Step();
    }
    testing_support::FrameStepper frames;
    BallTest* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

TEST_F(BallTestTest, FliesWithALittleGravityAndItsUpwardSpeedCapped) {
    ball->Move({0.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(body->gravityScale(), BallTest::kGravity);
    frames.Step();
    // The small allowance is for float rounding at the cap. The lower bound that follows shows
    // that the ball really flies and is not merely slow.
    EXPECT_LE(body->velocity().y, BallTest::kMaxUpSpeed + 1e-4f);
    EXPECT_GT(body->velocity().y, 4.f);

    // Flat after many contacts: pushed sideways and down.
    ball->nothingCollisionCount = 6;
    // Almost at rest, so the speeds expected after one step can only come from the push: about
    // half of speed sideways, and more than 0.4 of it downwards.
    body->setVelocity({0.01f, 0.02f});
    frames.Step();
    EXPECT_NEAR(body->velocity().x, 0.5f * ball->speed, 0.2f);
    EXPECT_LT(body->velocity().y, -0.4f * ball->speed);

    ball->Stop();
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.f);
    EXPECT_FLOAT_EQ(ball->transform()->localPosition().y, BallTest::kRestY);
}

TEST_F(BallTestTest, TheFlightHomeCallsBackAfterItsMove) {
    int calls = 0;
    ball->MoveToEndPoint({1.f, -2.f, 0.f}, [&calls] { ++calls; });
    // 0.25 seconds is still inside the move and 0.35 is past it. The count must then be exactly
    // one, so a repeated callback fails too.
    frames.Run(0.25);
    EXPECT_EQ(calls, 0);
    frames.Run(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(ball->transform()->position().x, 1.f, 1e-3f);
}

}  // namespace
}  // namespace game
