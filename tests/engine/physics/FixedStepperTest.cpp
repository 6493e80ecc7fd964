/*
 * Feeds frame times to a FixedStepper and counts the fixed steps it runs in return. Advance scales
 * the frame's time, adds it to an accumulator kept between calls, and calls back once per whole
 * step, so the counts depend on all earlier calls on the same stepper. Each case therefore starts
 * with a new one. The last case lets the callback drive a real PhysicsWorld.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FixedStepper.h"

namespace engine {
namespace {

int StepsOver(FixedStepper& stepper, int frames, float delta, float scale) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        steps += stepper.Advance(delta, scale, [](float) {});
    }
    return steps;
}

TEST(FixedStepperTest, RunsFixedStepsForScaledTime) {
    FixedStepper stepper;
    EXPECT_EQ(StepsOver(stepper, 60, 1.f / 60.f, 1.f), 50);
    FixedStepper fast;
    EXPECT_EQ(StepsOver(fast, 60, 1.f / 60.f, 3.f), 150);
    FixedStepper paused;
    EXPECT_EQ(StepsOver(paused, 60, 1.f / 60.f, 0.f), 0);
    FixedStepper exact;
    EXPECT_EQ(StepsOver(exact, 100, 0.02f, 1.f), 100);  // no step lost to rounding
}

TEST(FixedStepperTest, CapsStepsPerFrameAndDropsTheBacklog) {
    FixedStepper stepper(0.02f, 8);
    std::vector<float> lengths;
    // One second owes 50 steps of 0.02, but only 8 run. The rest is dropped, or the next short
    // frame would run 8 again instead of at most one.
    EXPECT_EQ(stepper.Advance(1.f, 1.f, [&](float dt) { lengths.push_back(dt); }), 8);
    EXPECT_EQ(lengths, std::vector<float>(8, 0.02f));
    EXPECT_LT(stepper.Accumulator(), 0.02);
    EXPECT_LE(stepper.Advance(1.f / 60.f, 1.f, [](float) {}), 1);
}

TEST(FixedStepperTest, IgnoresBadTimeAndSettings) {
    FixedStepper stepper;
    EXPECT_EQ(stepper.Advance(-1.f, 1.f, [](float) {}), 0);
    EXPECT_EQ(stepper.Advance(std::numeric_limits<float>::quiet_NaN(), 1.f, [](float) {}), 0);
    EXPECT_EQ(stepper.Advance(std::numeric_limits<float>::infinity(), 1.f, [](float) {}), 0);
    // A zero step is refused and the default stays, while a zero cap is raised to one.
    stepper.SetFixedTimeStep(0.f);
    stepper.SetMaxStepsPerFrame(0);
    EXPECT_FLOAT_EQ(stepper.FixedTimeStep(), 0.02f);
    EXPECT_EQ(stepper.MaxStepsPerFrame(), 1);
}

TEST(FixedStepperTest, StepsTheWorld) {
    PhysicsWorld world;
    PhysicsBody* ball = world.CreateBody(BodyType::Dynamic);
    world.CreateCircle(ball, {}, 0.1f);
    ball->SetVelocity({1.f, 0.f});
    FixedStepper stepper;
    // Needs a default cap of at least five, since 0.1 / 0.02 steps fall in one frame.
    stepper.Advance(0.1f, 1.f, [&world](float dt) { world.Step(dt); });
    EXPECT_EQ(world.StepCount(), 5u);
    EXPECT_NEAR(ball->Position().x, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace engine
