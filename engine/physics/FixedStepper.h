#pragma once

#include <functional>

namespace engine {

class PhysicsWorld;

// Turns frame time into fixed steps. Scaled frame time (delta x time scale) accumulates and is spent
// in steps of the fixed length, at most `maxStepsPerFrame` per frame; time beyond that cap is dropped so
// a slow frame cannot snowball into slower ones.
class FixedStepper {
public:
    static constexpr float kDefaultFixedTimeStep = 0.02f;
    static constexpr int kDefaultMaxStepsPerFrame = 8;

    explicit FixedStepper(float fixedTimeStep = kDefaultFixedTimeStep,
                          int maxStepsPerFrame = kDefaultMaxStepsPerFrame);

    float FixedTimeStep() const { return fixedTimeStep_; }
    // Non-positive or non-finite values are ignored.
    void SetFixedTimeStep(float seconds);
    int MaxStepsPerFrame() const { return maxStepsPerFrame_; }
    void SetMaxStepsPerFrame(int steps);
    // Scaled time waiting for the next step, below one step after every Advance.
    double Accumulator() const { return accumulator_; }
    void Reset() { accumulator_ = 0.0; }

    // Runs step(fixedTimeStep) as often as the accumulated time allows; returns the number of steps.
    // A negative or non-finite delta or time scale adds nothing.
    int Advance(float frameDelta, float timeScale, const std::function<void(float)>& step);
    // The same, stepping the world directly.
    int Advance(float frameDelta, float timeScale, PhysicsWorld& world);

private:
    float fixedTimeStep_;
    int maxStepsPerFrame_;
    double accumulator_ = 0.0;
};

}  // namespace engine
