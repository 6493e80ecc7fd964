#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace testing_support {

// An engine on a manual clock: each Step advances the clock by exactly dt and runs one frame.
class FrameStepper {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    FrameStepper() : engine_(std::make_unique<engine::Engine>(clock_)) {}

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return clock_; }

    void Step(double dt = kFrame) {
        clock_.Advance(dt);
        engine_->StepFrame();
    }
    void Steps(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            Step(dt);
        }
    }
    // Steps frames of dt until at least seconds of clock time have passed.
    void Run(double seconds, double dt = kFrame) {
        const double end = clock_.Now() + seconds - 1e-9;
        while (clock_.Now() < end) {
            Step(dt);
        }
    }

private:
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
