/*
 * Drives one timed motion through its Steps callbacks: begin on the first live step, apply once
 * per frame, finish on the closing call.
 */
#include "game/framework/animation/MotionRoutine.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"

namespace game {

MotionRoutine::MotionRoutine(float duration, Easer ease, Steps steps)
    : duration_(duration), ease_(ease ? ease : Ease::Linear), steps_(std::move(steps)) {}

void MotionRoutine::Reset() {
    throw std::logic_error("a motion routine cannot be restarted");
}

bool MotionRoutine::MoveNext() {
    if (done_) {
        return false;
    }
    if (steps_.alive && !steps_.alive()) {
        done_ = true;
        return false;
    }
    if (!started_) {
        started_ = true;
        elapsed_ = 0.f;
        if (steps_.begin) {
            steps_.begin();
        }
    }
    // A duration of zero or less skips apply: begin and finish run in the same call.
    if (elapsed_ < duration_) {
        const float dt = engine::Engine::Get().time().deltaTime();
        const float left = duration_ - elapsed_;
        // With duration 0.5, elapsed 0.4 and dt 0.2, left is 0.1, so elapsed becomes exactly 0.5
        // and the curve receives 1.
        elapsed_ = left <= dt ? duration_ : elapsed_ + dt;
        steps_.apply(ease_(elapsed_ / duration_));
        current_ = engine::WaitNextFrame{};
        return true;
    }
    if (steps_.finish) {
        steps_.finish();
    }
    done_ = true;
    return false;
}

}  // namespace game
