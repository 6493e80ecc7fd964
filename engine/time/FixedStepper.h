#pragma once

#include <functional>

namespace engine {

// Turns frame time into fixed steps, for the player loop's fixed steps (Time) and for anything that
// steps a world of its own. Scaled frame time (delta x time scale) accumulates and is spent in steps of
// the fixed length, at most `maxStepsPerFrame` per frame; whole steps beyond that cap are dropped so a
// slow frame cannot snowball into slower ones.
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

    // Adds a frame's scaled time. A negative or non-finite delta or time scale adds nothing.
    void Accumulate(float frameDelta, float timeScale);
    // Spends the accumulated time: the number of steps due now (at most the cap).
    int TakeSteps();
    // Accumulate, then run step(fixedTimeStep) for each step due; returns the number of steps.
    int Advance(float frameDelta, float timeScale, const std::function<void(float)>& step);

private:
    float fixedTimeStep_;
    int maxStepsPerFrame_;
    double accumulator_ = 0.0;
};

}  // namespace engine
