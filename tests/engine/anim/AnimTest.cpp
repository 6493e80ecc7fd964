/*
 * Tests the animator, the particle system and the skeleton player inside a real engine that the
 * test moves on frame by frame. Components are put on game objects, time passes only through the
 * frame stepper, and the results are read from transforms, particle lists and the event log. Six
 * steps make 0.1 s, so most checks sit a little before or after a key time. Errors reported to the
 * engine are collected rather than thrown, and tests count them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps only the place of an error, enough to count the reports and to show that a test
        // raised none.
        frames.engine().SetErrorHandler(
            [this](const std::string& where, std::exception_ptr) { errors.push_back(where); });
        frames.Step();  // the first frame has no length
    }
    testing_support::FrameStepper frames;
    std::vector<std::string> errors;
    std::vector<std::string> log;
};

// A button: idle, a press that squashes and springs back, then idle again; "open"/"close" from any state.
AnimatorControllerPtr ButtonController(std::vector<std::string>* log) {
    auto press = std::make_shared<AnimationClip>("press");
    // An empty path means the object that carries the animator; "Pin" further down names a child
    // of it.
    press->AddCurve("", AnimationCurve({{0.f, 1.f}, {0.1f, 0.9f}, {0.2f, 1.f}}),
                    AnimationClip::UniformScale());
    press->AddEvent(0.2f, [log](GameObject&) { log->push_back("pressed"); });
    auto idle = std::make_shared<AnimationClip>("idle", true);
    // A flat curve still has a use: in Idle it writes scale 1, which clears what is left of the
    // squash.
    idle->AddCurve("", AnimationCurve({{0.f, 1.f}, {1.f, 1.f}}), AnimationClip::UniformScale());
    // The events hold the bare log pointer, so the log must outlive every animator that uses this
    // controller.
    idle->AddEvent(0.f, [log](GameObject&) { log->push_back("idle lap"); });
    auto open = std::make_shared<AnimationClip>("open");
    open->AddCurve("Pin", AnimationCurve({{0.f, 0.f}, {0.5f, 90.f}}), AnimationClip::RotationZ());
    auto c = std::make_shared<AnimatorController>();
    // An empty source state makes a trigger work from any state. Press returns to Idle when its
    // clip ends, while Open has no such way out and holds its last pose. Closed has no clip at
    // all.
    c->AddState("Idle", idle)
        .AddState("Press", press)
        .AddState("Open", open)
        .AddState("Closed")
        .OnTrigger("Idle", "press", "Press")
        .AfterEnd("Press", "Idle")
        .OnTrigger("", "open", "Open")
        .OnTrigger("", "close", "Closed");
    return c;
}

}  // namespace

TEST_F(AnimTest, AnimatorFollowsTriggersAndClipEnds) {
    GameObject* g = GameObject::Create("button");
    GameObject::Create("Pin", g->transform());
    auto* a = g->AddComponent<Animator>();
    a->setController(ButtonController(&log));
    EXPECT_EQ(a->currentState(), "Idle");
    frames.Run(0.5);
    a->SetTrigger("press");
    frames.Step();  // the transition is taken
    EXPECT_EQ(a->currentState(), "Press");
    // Taking the transition uses the trigger up; if it stayed set, Press would start again after
    // the return to Idle.
    EXPECT_FALSE(a->IsTriggerSet("press"));
    frames.Steps(6);  // 0.1 s in: squashed
    EXPECT_NEAR(g->transform()->localScale().x, 0.9f, 1e-4f);
    // Now 0.2 s in, at the end of the clip, where the event sits. The way back to Idle is taken
    // one frame later.
    frames.Steps(6);
    EXPECT_EQ(log.back(), "pressed");
    frames.Step();
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(g->transform()->localScale().x, 1.f);

    // From any state; the curve moves the child.
    a->SetTrigger("open");
    frames.Step();
    EXPECT_TRUE(a->IsInState("Open"));
    frames.Run(1.0);
    EXPECT_EQ(g->transform()->Find("Pin")->localEulerAngles().z, 90.f);
    // Set and taken back before a frame runs, so the animator never acts on it and stays in Open.
    a->SetTrigger("close");
    a->ResetTrigger("close");
    frames.Step();
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimTest, LoopingStateRaisesItsEventsEveryLapAndSpeedScales) {
    GameObject* g = GameObject::Create("g");
    auto* a = g->AddComponent<Animator>();
    a->setController(ButtonController(&log));
    // Drops anything logged on entering Idle, so that only the laps below are counted.
    log.clear();
    a->setSpeed(2.f);
    // 1.51 s at speed 2 is 3.02 s of clip time, which passes the start of the 1 s clip at 1, 2 and
    // 3.
    frames.Run(1.51);  // three laps at double speed
    EXPECT_EQ(log, (std::vector<std::string>{"idle lap", "idle lap", "idle lap"}));
}

TEST_F(AnimTest, SwitchingTheAnimatorOnReplaysTheDefaultStateAndForgetsTriggers) {
    GameObject* g = GameObject::Create("g");
    auto* a = g->AddComponent<Animator>();
    a->setController(ButtonController(&log));
    EXPECT_TRUE(a->Play("Open"));
    // Left waiting on purpose: if it survived the restart, it would pull Idle straight into Press.
    a->SetTrigger("press");
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->IsTriggerSet("press"));
    EXPECT_FALSE(a->Play("Nope"));
    // An unknown state is refused with false and also reported as an error.
    EXPECT_EQ(errors.size(), 1u);
    // Disabled: frozen.
    a->Play("Open");
    a->setEnabled(false);
    frames.Run(1.0);
    EXPECT_EQ(a->stateTime(), 0.f);
}

TEST_F(AnimTest, BurstsAndRateEmitTheRightCounts) {
    GameObject* g = GameObject::Create("fx");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->duration = 1.f;
    ps->looping = false;
    ps->emissionRate = 0.f;
    // Longer than this part of the test runs, so no particle dies and the counts only add up.
    ps->startLifetime = 5.f;
    ps->bursts = {{0.f, 30}, {0.5f, 12}};
    ps->Play();
    frames.Step();
    EXPECT_EQ(ps->particleCount(), 30);
    frames.Run(0.5);
    EXPECT_EQ(ps->particleCount(), 42);
    frames.Run(1.0);
    // After its 1 s the system stops emitting, but it stays alive as long as it has particles.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 42);
    EXPECT_TRUE(ps->isAlive());

    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 47);
    ps->maxParticles = 50;
    // 47 and 10 would make 57; the limit cuts it to 50.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Stop(true);
    EXPECT_FALSE(ps->isAlive());

    // A looping cycle repeats its bursts; a steady rate emits rate x time.
    auto* loop = GameObject::Create("loop")->AddComponent<ParticleSystem>();
    loop->duration = 0.5f;
    loop->emissionRate = 20.f;
    loop->startLifetime = 10.f;
    loop->bursts = {{0.f, 3}};
    loop->Play();
    frames.Run(2.0);
    // 2 s hold four cycles of 0.5 s with 3 particles each, and the rate adds 20 x 2 = 40, so 52 in
    // all.
    EXPECT_EQ(loop->particleCount(), 4 * 3 + 40);
}

TEST_F(AnimTest, ParticlesFlyFallAndDie) {
    GameObject* g = GameObject::Create("fx");
    g->transform()->setPosition({1.f, 2.f, 0.f});
    auto* ps = g->AddComponent<ParticleSystem>();
    // Without a spread the particle flies straight up, so x stays at the object's 1.
    ps->coneAngle = 0.f;
    ps->startSpeed = 1.f;
    ps->gravity = 2.f;
    ps->startLifetime = 0.5f;
    ps->colorOverLifetime = true;
    ps->startColor = Color(1.f, 0.f, 0.f, 1.f);
    ps->endColor = Color(1.f, 0.f, 0.f, 0.f);
    ps->Emit(1);
    // At 0.25 s the speed is about 1 - 2 x 0.25 = 0.5 and the height about 2.19. Half the life is
    // over, so alpha is near 0.5; one frame is 0.033 of the life, which the tolerance covers.
    frames.Run(0.25);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.f, 1e-5f);
    EXPECT_GT(p.position.y, 2.f);
    EXPECT_LT(p.velocity.y, 1.f);  // gravity slows it
    EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
    frames.Run(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    // Switching the object off clears its particles.
    ps->Emit(3);
    // These three are new and have most of their life left, so only switching off can remove them.
    g->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(AnimTest, SkeletonRaisesCompleteWhenAClipEndsAndPlaysTheQueue) {
    auto data = std::make_shared<SkeletonData>();
    data->animations = {{"animation", 0.5f}, {"idle", 0.25f}};
    data->skins = {"default", "gold"};
    GameObject* g = GameObject::Create("line");
    auto* sk = g->AddComponent<SkeletonAnimation>();
    sk->setSkeletonData(data);
    sk->Complete.Subscribe([this](const TrackEntry& e) { log.push_back("complete " + e.animation); });
    sk->End.Subscribe([this](const TrackEntry& e) { log.push_back("end " + e.animation); });
    ASSERT_TRUE(sk->SetAnimation(0, "animation", false));
    sk->AddAnimation(0, "idle", true);
    frames.Run(0.45);
    EXPECT_TRUE(log.empty());
    // 0.55 s in, the 0.5 s clip is over. Complete comes before End, and the queued clip takes the
    // track.
    frames.Run(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete animation", "end animation"}));
    EXPECT_EQ(sk->GetCurrent(0)->animation, "idle");
    // The idle clip began at about 0.5 s and has now run about 0.55 s, which makes two laps of
    // 0.25 s.
    frames.Run(0.5);  // a looping clip completes every lap
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete idle"), 2);
    // Clearing a track raises End for the clip that was playing, even in the middle of a lap.
    sk->ClearTrack(0);
    EXPECT_FALSE(sk->GetCurrent(0));
    EXPECT_EQ(log.back(), "end idle");

    // Not looping and nothing queued: one Complete, then it holds.
    log.clear();
    sk->SetAnimation(1, "idle", false);
    sk->timeScale = 2.f;
    frames.Run(1.0);
    // At double speed the clip is over after 0.125 s. The rest of the second adds neither a second
    // Complete nor an End, as the entry stays on the track.
    EXPECT_EQ(log, std::vector<std::string>{"complete idle"});

    EXPECT_TRUE(sk->SetSkin("gold"));
    EXPECT_FALSE(sk->SetSkin("silver"));
    EXPECT_EQ(sk->skin(), "gold");
    EXPECT_FALSE(sk->SetAnimation(0, "missing", false));
    // One error for the unknown skin, which leaves "gold" in place, and one for the unknown
    // animation.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AnimTest, DestroyedAnimatedObjectsLeaveTheSystem) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Animator>()->setController(ButtonController(&log));
    g->AddComponent<ParticleSystem>()->Play();
    frames.Step();
    frames.engine().Destroy(g);
    // More frames after the destroy: updating a component that is gone would show up here.
    frames.Steps(3);
    EXPECT_TRUE(errors.empty());
}
