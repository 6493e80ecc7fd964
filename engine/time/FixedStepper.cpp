/*
 * Banks scaled frame time in a double and pays it out in whole fixed steps, carrying the remainder
 * into the next frame. The setters keep the step positive and finite and the cap at least 1, which
 * the spending loop and fmod rely on.
 */
#include "engine/time/FixedStepper.h"

#include <cmath>

namespace engine {

// The defaults go in first because a rejected fixedTimeStep leaves the member as it was.
FixedStepper::FixedStepper(float fixedTimeStep, int maxStepsPerFrame)
    : fixedTimeStep_(kDefaultFixedTimeStep), maxStepsPerFrame_(kDefaultMaxStepsPerFrame) {
    SetFixedTimeStep(fixedTimeStep);
    SetMaxStepsPerFrame(maxStepsPerFrame);
}

void FixedStepper::SetFixedTimeStep(float seconds) {
    if (seconds > 0.f && std::isfinite(seconds)) {
        fixedTimeStep_ = seconds;
    }
}

void FixedStepper::SetMaxStepsPerFrame(int steps) {
    maxStepsPerFrame_ = steps < 1 ? 1 : steps;
}

void FixedStepper::Accumulate(float frameDelta, float timeScale) {
    const double scaled = static_cast<double>(frameDelta) * static_cast<double>(timeScale);
    if (scaled > 0.0 && std::isfinite(scaled)) {
        accumulator_ += scaled;
    }
}

int FixedStepper::TakeSteps() {
    const double h = fixedTimeStep_;
    // Half a microsecond of slack so frames of exactly one step (0.02 s as a float) are not lost to
    // rounding.
    constexpr double kSlack = 5e-7;
    int steps = 0;
    while (accumulator_ + kSlack >= h && steps < maxStepsPerFrame_) {
        accumulator_ -= h;
        ++steps;
    }
    // The slack can admit a step slightly early, which leaves a tiny negative remainder.
    if (accumulator_ < 0.0) {
        accumulator_ = 0.0;
    }
    // With h = 0.02 and a cap of 8, 0.25 s runs 8 steps, leaves 0.09 and keeps 0.01.
    if (steps == maxStepsPerFrame_ && accumulator_ >= h) {
        accumulator_ = std::fmod(accumulator_, h);
    }
    return steps;
}

int FixedStepper::Advance(float frameDelta, float timeScale, const std::function<void(float)>& step) {
    Accumulate(frameDelta, timeScale);
    const int steps = TakeSteps();
    for (int i = 0; i < steps && step; ++i) {
        step(fixedTimeStep_);
    }
    return steps;
}

}  // namespace engine
