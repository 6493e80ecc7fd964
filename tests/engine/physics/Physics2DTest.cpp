// The components: bodies and colliders following their objects, contacts reaching the components of
// both objects, and casts answering with components.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/FrameStepper.h"

namespace engine {
namespace {

struct Listener : Component {
    std::vector<std::string> calls;
    std::vector<Collision2D> collisions;
    void OnCollisionEnter2D(const Collision2D& c) override {
        calls.push_back("enter " + c.otherCollider->gameObject()->name());
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        calls.push_back("exit " + c.otherCollider->gameObject()->name());
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        calls.push_back("trigger enter " + other->gameObject()->name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        calls.push_back("trigger exit " + other->gameObject()->name());
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    GameObject* Ball(Vector2 at, Vector2 velocity) {
        GameObject* go = GameObject::Create("ball");
        go->setLayer(kBall);
        go->transform()->setPosition({at.x, at.y, 5.f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->setGravityScale(0.f);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->setRadius(0.07f);
        c->setSharedMaterial({0.f, 1.f});
        rb->setVelocity(velocity);
        go->AddComponent<Listener>();
        return go;
    }
    GameObject* Brick(const std::string& name, Vector2 at, float scale, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(kBlock);
        go->transform()->setPosition({at.x, at.y, 0.f});
        go->transform()->setLocalScale({scale, scale, scale});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->setSize({0.96f, 0.9f});
        box->setIsTrigger(trigger);
        go->AddComponent<Listener>();
        return go;
    }
    static constexpr int kBall = 8, kBlock = 9;
    testing_support::FrameStepper frames;
};

TEST_F(Physics2DTest, BallBouncesOffAScaledBrickAndBothHearOfIt) {
    GameObject* brick = Brick("brick", {1.f, 0.f}, 0.63f);  // 0.6048 wide
    GameObject* ball = Ball({0.f, 0.f}, {7.f, 0.f});
    frames.Steps(20);
    auto* ballListener = ball->GetComponent<Listener>();
    auto* brickListener = brick->GetComponent<Listener>();
    EXPECT_EQ(ballListener->calls, (std::vector<std::string>{"enter brick", "exit brick"}));
    EXPECT_EQ(brickListener->calls, (std::vector<std::string>{"enter ball", "exit ball"}));
    ASSERT_EQ(brickListener->collisions.size(), 1u);
    EXPECT_FLOAT_EQ(ballListener->collisions[0].contacts[0].normal.x, -1.f);
    EXPECT_FLOAT_EQ(brickListener->collisions[0].contacts[0].normal.x, 1.f);
    EXPECT_NEAR(ballListener->collisions[0].contacts[0].point.x, 1.f - 0.3024f, 1e-5f);
    EXPECT_EQ(brickListener->collisions[0].rigidbody, nullptr);
    EXPECT_EQ(brickListener->collisions[0].otherRigidbody, ball->GetComponent<Rigidbody2D>());
    // The transform follows the body and keeps its depth.
    EXPECT_LT(ball->transform()->position().x, 0.f);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 5.f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, -7.f, 1e-5f);
}

TEST_F(Physics2DTest, TriggerItemIsPassedAndCollisionsFollowTheLayerMatrix) {
    Brick("item", {0.6f, 0.f}, 0.63f, true);
    Brick("ghost", {1.4f, 0.f}, 0.63f);
    Physics2D::Get().IgnoreLayerCollision(kBall, kBlock);
    GameObject* ball = Ball({0.f, 0.f}, {7.f, 0.f});
    frames.Steps(20);
    EXPECT_TRUE(ball->GetComponent<Listener>()->calls.empty());
    EXPECT_GT(ball->transform()->position().x, 1.8f);

    Physics2D::Get().IgnoreLayerCollision(kBall, kBlock, false);
    ball->transform()->setPosition({0.f, 0.f, 5.f});
    frames.Steps(20);
    EXPECT_EQ(ball->GetComponent<Listener>()->calls,
              (std::vector<std::string>{"trigger enter item", "trigger exit item", "enter ghost",
                                        "exit ghost", "trigger enter item", "trigger exit item"}));
}

TEST_F(Physics2DTest, DisabledColliderAndMovedBrickAreSeenByTheNextStep) {
    GameObject* brick = Brick("brick", {1.f, 0.f}, 1.f);
    GameObject* ball = Ball({0.f, 0.f}, {7.f, 0.f});
    brick->GetComponent<BoxCollider2D>()->setEnabled(false);
    frames.Steps(10);
    EXPECT_TRUE(ball->GetComponent<Listener>()->calls.empty());

    brick->GetComponent<BoxCollider2D>()->setEnabled(true);
    brick->transform()->setPosition({0.f, 2.f, 0.f});
    const RaycastHit2D hit = Physics2D::Get().Raycast({0.f, 0.f}, {0.f, 1.f}, 10.f, 1 << kBlock);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, brick->GetComponent<BoxCollider2D>());
    EXPECT_NEAR(hit.distance, 1.55f, 1e-5f);
    EXPECT_FALSE(Physics2D::Get().Raycast({0.f, 0.f}, {0.f, 1.f}, 10.f, 1 << kBall));
}

TEST_F(Physics2DTest, ACollidersBodyIsTheObjectsFirstWhateverTheOrderOfWaking) {
    // Collider before body on an object built inactive: once active, the collider rides the body.
    GameObject* late = GameObject::Create("late");
    late->SetActive(false);
    auto* box = late->AddComponent<BoxCollider2D>();
    auto* first = late->AddComponent<Rigidbody2D>();
    first->setBodyType(BodyType::Kinematic);
    late->SetActive(true);
    frames.Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), first);

    // A second body takes over when the first goes; a static collider gains a body added later.
    auto* second = late->AddComponent<Rigidbody2D>();
    second->setBodyType(BodyType::Kinematic);
    frames.Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), first);
    frames.engine().Destroy(first);
    frames.Steps(2);
    EXPECT_EQ(box->attachedRigidbody(), second);
    GameObject* brick = Brick("brick", {1.f, 0.f}, 1.f);
    frames.Steps(2);
    auto* added = brick->AddComponent<Rigidbody2D>();
    added->setBodyType(BodyType::Kinematic);
    frames.Steps(2);
    EXPECT_EQ(brick->GetComponent<BoxCollider2D>()->attachedRigidbody(), added);
}

// A step takes from a transform only what changed since the last one: each change below comes after
// steps in which nothing moved but the ball, by its own body, and must reach the next query.
TEST_F(Physics2DTest, WhatChangesBetweenStepsReachesTheWorldWhateverChangedIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject* row, GameObject* brick, GameObject* ball);
        bool atBall;     // the ray comes down on the ball from y = 4; else up at the brick from (1, -1)
        float distance;  // -1: nothing hit
    };
    const Case cases[] = {
        {"the brick's parent moved",
         [](GameObject* row, GameObject*, GameObject*) {
             row->transform()->setPosition({0.f, 1.f, 0.f});
         },
         false, 1.55f},
        {"the brick's parent scaled",
         [](GameObject* row, GameObject*, GameObject*) {
             row->transform()->setLocalScale({1.f, 2.f, 1.f});
         },
         false, 0.1f},
        {"the brick's layer changed",
         [](GameObject*, GameObject* brick, GameObject*) { brick->setLayer(kBall); }, false, -1.f},
        {"the brick's size changed",
         [](GameObject*, GameObject* brick, GameObject*) {
             brick->GetComponent<BoxCollider2D>()->setSize({0.96f, 1.9f});
         },
         false, 0.05f},
        {"the moving ball grew",
         [](GameObject*, GameObject*, GameObject* ball) {
             ball->transform()->setLocalScale({3.f, 3.f, 1.f});
         },
         true, 3.79f},
        {"the moving ball's parent moved",
         [](GameObject* row, GameObject*, GameObject* ball) {
             ball->transform()->SetParent(row->transform());
             row->transform()->setPosition({0.f, 1.f, 0.f});
         },
         true, 2.93f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* row = GameObject::Create("row");
        GameObject* brick = Brick("brick", {1.f, 0.f}, 1.f);
        brick->transform()->SetParent(row->transform());
        GameObject* ball = Ball({-2.6f, 0.f}, {1.f, 0.f});  // along x, far from the brick
        const Ref<GameObject> ballRef(ball);
        frames.Steps(30);
        const float ballX = ball->transform()->position().x;
        ASSERT_GT(ballX, -2.6f);
        c.change(row, brick, ball);
        const RaycastHit2D hit = c.atBall
                                     ? Physics2D::Get().Raycast({ballX, 4.f}, {0.f, -1.f}, 10.f, 1 << kBall)
                                     : Physics2D::Get().Raycast({1.f, -1.f}, {0.f, 1.f}, 10.f, 1 << kBlock);
        if (c.distance < 0.f) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        frames.engine().DestroyImmediate(row);
        frames.engine().DestroyImmediate(ballRef.get());
    }
}

// Contact callbacks that destroy an object at once: nothing more of that contact goes out, and no
// callback is handed a collision that names a freed collider.
TEST_F(Physics2DTest, AContactEndsForEveryoneOnceACallbackDestroysOneSideAtOnce) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        void OnCollisionEnter2D(const Collision2D&) override {
            if (GameObject* v = std::exchange(victim, nullptr)) {
                Engine::Get().DestroyImmediate(v);
            }
        }
    };
    struct Counter : Component {
        std::vector<std::string>* heard = nullptr;
        void OnCollisionEnter2D(const Collision2D& c) override {
            heard->push_back(gameObject()->name() + " hears " + c.otherCollider->gameObject()->name());
        }
    };
    for (const bool ballKillsItself : {true, false}) {
        SCOPED_TRACE(ballKillsItself ? "the ball destroys itself" : "the brick destroys the ball");
        std::vector<std::string> heard;
        GameObject* brick = Brick("brick", {1.f, 0.f}, 1.f);
        GameObject* ball = Ball({0.f, 0.f}, {7.f, 0.f});
        const Ref<GameObject> ballRef(ball);
        GameObject* killerHost = ballKillsItself ? ball : brick;
        killerHost->AddComponent<Killer>()->victim = ball;
        ball->AddComponent<Counter>()->heard = &heard;
        brick->AddComponent<Counter>()->heard = &heard;
        frames.Steps(20);
        EXPECT_EQ(ballRef.get(), nullptr);
        // The ball's side goes first; a Counter after the Killer on the same side hears nothing.
        EXPECT_EQ(heard, ballKillsItself ? std::vector<std::string>{}
                                         : std::vector<std::string>{"ball hears brick"});
        EXPECT_EQ(brick->GetComponent<Listener>()->calls,
                  ballKillsItself ? std::vector<std::string>{} : std::vector<std::string>{"enter ball"});
        frames.engine().DestroyImmediate(brick);
    }
}

TEST_F(Physics2DTest, TweenedKinematicBrickSweepsTheBallAhead) {
    GameObject* brick = Brick("slider", {-0.5f, 0.f}, 1.f);
    auto* rb = brick->AddComponent<Rigidbody2D>();
    rb->setBodyType(BodyType::Kinematic);
    GameObject* ball = Ball({0.2f, 0.f}, {0.f, 0.f});
    frames.Step(0.025);  // the engine's first frame runs no fixed step
    // Moved as a tween moves it: by the transform, 0.3 units a frame, faster than the gap closes.
    for (int i = 0; i < 6; ++i) {
        brick->transform()->setPosition({-0.5f + 0.3f * (i + 1), 0.f, 0.f});
        frames.Step(0.025);  // at least one fixed step a frame
        EXPECT_GE(ball->transform()->position().x, brick->transform()->position().x + 0.48f + 0.07f - 1e-4f);
    }
    EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0.f);
}

TEST_F(Physics2DTest, PolygonColliderAndReflectingCast) {
    GameObject* wall = GameObject::Create("wall");
    wall->setLayer(kBlock);
    auto* poly = wall->AddComponent<PolygonCollider2D>();
    poly->setPoints({{2.f, -20.f}, {2.2f, -20.f}, {2.2f, 20.f}, {2.f, 20.f}});
    GameObject* other = GameObject::Create("other");
    other->setLayer(kBlock);
    auto* poly2 = other->AddComponent<PolygonCollider2D>();
    poly2->setPoints({{-2.2f, -20.f}, {-2.f, -20.f}, {-2.f, 20.f}, {-2.2f, 20.f}});
    const auto hits = Physics2D::Get().CircleCastReflect({0.f, 0.f}, 0.07f, {1.f, 1.f}, 20.f, 2, 1 << kBlock);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, poly);
    EXPECT_EQ(hits[1].collider, poly2);
    EXPECT_EQ(hits[2].collider, poly);
    EXPECT_EQ(Physics2D::Get().OverlapCircle({2.1f, 0.f}, 0.05f), poly);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// On its object's first contact: destroys a component and adds a listener to an object.
struct Meddler : Component {
    Component* victim = nullptr;
    GameObject* target = nullptr;
    GameObject* when = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (target != nullptr && c.otherCollider->gameObject() == when) {
            if (victim != nullptr) {
                Engine::Get().Destroy(victim);
            }
            target->AddComponent<Listener>();
            target = nullptr;
        }
    }
};

TEST_F(Physics2DTest, CallbacksSeeTheComponentsAsTheyWereAndEachContactItsOwnCollision) {
    GameObject* right = Brick("right", {0.5f, 0.f}, 1.f);
    right->transform()->setLocalScale({0.2f, 4.f, 1.f});
    GameObject* top = Brick("top", {0.f, 0.5f}, 1.f);
    top->transform()->setLocalScale({4.f, 0.2f, 1.f});
    GameObject* ball = Ball({0.2f, 0.2f}, {7.f, 7.f});
    // The ball destroys one of the top wall's listeners before the wall hears of the contact; the
    // wall adds a listener to itself while it hears of it, which then hears only what follows.
    auto* doomed = top->AddComponent<Listener>();
    auto* fromBall = ball->AddComponent<Meddler>();
    fromBall->victim = doomed;
    fromBall->target = right;
    fromBall->when = top;
    auto* fromWall = top->AddComponent<Meddler>();
    fromWall->target = top;
    fromWall->when = ball;
    const Ref<Listener> doomedRef(doomed);
    frames.Steps(10);

    // Both walls in order, each with its own normal.
    const auto& seen = ball->GetComponent<Listener>()->collisions;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].otherCollider->gameObject(), right);
    EXPECT_EQ(seen[1].otherCollider->gameObject(), top);
    EXPECT_FLOAT_EQ(seen[0].contacts.at(0).normal.x, -1.f);
    EXPECT_FLOAT_EQ(seen[1].contacts.at(0).normal.y, -1.f);
    EXPECT_EQ(seen[1].contacts.size(), 1u);

    EXPECT_EQ(doomedRef.get(), nullptr);
    const auto onTop = top->GetComponents<Listener>();
    ASSERT_EQ(onTop.size(), 2u);
    EXPECT_EQ(onTop[0]->calls, (std::vector<std::string>{"enter ball", "exit ball"}));
    EXPECT_EQ(onTop[1]->calls, (std::vector<std::string>{"exit ball"}));
    // Added to the right wall during the ball's callbacks, after the right wall's contact.
    EXPECT_TRUE(right->GetComponents<Listener>().back()->calls.empty());
}

}  // namespace
}  // namespace engine
