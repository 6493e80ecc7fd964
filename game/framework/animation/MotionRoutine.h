#pragma once

#include <functional>

#include "engine/routine/IEnumerator.h"
#include "game/framework/animation/Ease.h"

namespace game {

// The common frame of every timed motion of Auto: the first step reads the start value, each step
// advances the elapsed time by the frame's scaled delta (never past the duration) and applies the
// eased fraction unclamped, and the first step that finds the time used up sets the exact end value.
// The object is tested before every step: once it is gone the routine ends without touching it.
class MotionRoutine final : public engine::IEnumerator {
public:
    struct Steps {
        std::function<bool()> alive;         // the moved object still exists
        std::function<void()> begin;         // read the start value
        std::function<void(float e)> apply;  // set the value for an eased fraction
        std::function<void()> finish;        // set the exact end value
    };

    MotionRoutine(float duration, Easer ease, Steps steps);

    bool MoveNext() override;
    const engine::Yield& Current() const override { return current_; }
    // A motion runs once: asking to start it over is a programming error (std::logic_error).
    void Reset();

    float elapsed() const { return elapsed_; }

private:
    float duration_;
    Easer ease_;
    Steps steps_;
    float elapsed_ = 0.f;
    bool started_ = false;
    bool done_ = false;
    engine::Yield current_;
};

}  // namespace game
