/*
 * Plays the clips of a controller as a state machine. Each Animate call either enters the default
 * state, takes one transition, or advances time_ and then fires events and samples the clip. Enter
 * is the common way into a state, used by setController, OnEnable, Play and Animate. Event
 * callbacks may destroy the animator, so code that runs after them first checks a Ref to itself.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    state_.clear();
    time_ = 0.f;
    // While inactive only the state is cleared; OnEnable enters the default state later.
    if (controller_ && isActiveAndEnabled()) {
        if (const auto* s = controller_->FindState(controller_->defaultState())) {
            Enter(*s, 0.f);
        }
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::OnEnable() {
    AnimationSystem::Join(this);
    // Enabling starts over: pending triggers are dropped, but the bools keep their values.
    triggers_.clear();
    state_.clear();
    time_ = 0.f;
    if (controller_) {
        if (const auto* s = controller_->FindState(controller_->defaultState())) {
            Enter(*s, 0.f);
        }
    }
}

void Animator::OnDisable() {
    AnimationSystem::Leave(this);
}

void Animator::OnDestroy() {
    AnimationSystem::Leave(this);
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        if (Engine* e = Engine::Current()) {
            e->ReportError("Animator.Play on " + name(),
                           std::make_exception_ptr(std::invalid_argument("no state \"" + state + "\"")));
        }
        return false;
    }
    // Turns the fraction into seconds: 0.5 of a 2 s clip starts at 1 s. Negative values start at
    // 0, and a state without a clip starts at 0 too.
    const float length = s->clip ? s->clip->length() : 0.f;
    Enter(*s, std::max(0.f, normalizedTime) * length);
    return true;
}

float Animator::normalizedTime() const {
    const auto* s = controller_ ? controller_->FindState(state_) : nullptr;
    const float length = s && s->clip ? s->clip->length() : 0.f;
    // Not wrapped for loops: 3 s into a 2 s clip gives 1.5. Without a length it is 1, so exit
    // times up to 1 count as reached.
    return length > 0.f ? time_ / length : 1.f;
}

void Animator::Enter(const AnimatorController::State& state, float time) {
    // State and time are set before any callback runs, so an event sees the new state.
    state_ = state.name;
    time_ = time;
    const Ref<Animator> self(this);
    if (state.clip && gameObject()) {
        state.clip->Sample(*gameObject(), time_);
        // A window of zero width that includes its start raises just the events at the entry time;
        // the next Animate excludes that time, so they are not repeated.
        state.clip->FireEvents(*gameObject(), time_, time_, true);
    }
    if (self) {
        stateEntered(state.name);
    }
}

// All conditions must hold, and an empty list passes. Triggers are only read here, since a
// transition that fails a later condition must not use them up.
bool Animator::Conditions(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        switch (c.kind) {
            case AnimatorController::Condition::Kind::Trigger:
                if (!IsTriggerSet(c.parameter)) {
                    return false;
                }
                break;
            case AnimatorController::Condition::Kind::IsTrue:
                if (!GetBool(c.parameter)) {
                    return false;
                }
                break;
            case AnimatorController::Condition::Kind::IsFalse:
                if (GetBool(c.parameter)) {
                    return false;
                }
                break;
        }
    }
    // The small tolerance lets rounding just below the exit time still count as reached.
    if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) {
        return false;
    }
    return true;
}

void Animator::Consume(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (c.kind == AnimatorController::Condition::Kind::Trigger) {
            triggers_.erase(c.parameter);
        }
    }
}

void Animator::Animate(float dt, float unscaledDt) {
    if (!controller_) {
        return;
    }
    const Ref<Animator> self(this);
    if (state_.empty()) {
        const auto* s = controller_->FindState(controller_->defaultState());
        if (!s) {
            return;
        }
        Enter(*s, 0.f);
        return;
    }
    // Transitions from any state come first, then those of the current state, in the order added.
    const AnimatorController::Transition* taken = nullptr;
    // Pass 0 looks at transitions with an empty from, pass 1 at those leaving the current state.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& t : controller_->transitions()) {
            const bool fromHere = pass == 0 ? t.from.empty() : t.from == state_;
            if (fromHere && Conditions(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken) {
        const auto* target = controller_->FindState(taken->to);
        if (!target) {
            Engine::Get().ReportError(
                "Animator on " + name(),
                std::make_exception_ptr(std::invalid_argument("no state \"" + taken->to + "\"")));
            // Using up the triggers keeps a trigger-driven transition from reporting the same
            // error at every step.
            Consume(*taken);
            return;
        }
        // Done before Enter, so a trigger set by an event of the new state survives.
        Consume(*taken);
        Enter(*target, 0.f);
        return;
    }
    const auto* state = controller_->FindState(state_);
    if (!state) {
        return;
    }
    const float step = (unscaled_ ? unscaledDt : dt) * speed_ * state->speed;
    // A paused or backward step neither moves the time nor samples or fires events. A state
    // without a clip just counts time.
    if (!state->clip || step <= 0.f) {
        time_ += std::max(0.f, step);
        return;
    }
    const float length = state->clip->length();
    const float from = time_;
    time_ += step;
    GameObject& g = *gameObject();
    if (state->clip->loop() && length > 0.f) {
        // Raise the events of every lap passed, then keep the time within one lap for sampling.
        // Laps counted with one tolerance, so a lap's end is never passed twice.
        const int lapsBefore = static_cast<int>(std::floor((from + 1e-6f) / length));
        // With length 1, going from 0.9 to 2.2 gives laps 0 and 2, a = 0.9 and inLap = 0.2. The
        // windows are (0.9, 1], [0, 1] and [0, 0.2].
        const int lapsAfter = static_cast<int>(std::floor((time_ + 1e-6f) / length));
        const float a = std::max(0.f, from - static_cast<float>(lapsBefore) * length);
        const float inLap = std::max(0.f, time_ - static_cast<float>(lapsAfter) * length);
        if (lapsAfter == lapsBefore) {
            state->clip->FireEvents(g, a, inLap, false);
        } else {
            state->clip->FireEvents(g, a, length, false);
            // The cap bounds the work when one step spans very many laps of a short clip; the last
            // window still ends at inLap.
            const int crossings = std::min(lapsAfter - lapsBefore, 100);
            for (int k = 1; k <= crossings && self; ++k) {
                state->clip->FireEvents(g, 0.f, k == crossings ? inLap : length, true);
            }
        }
        if (self) {
            state->clip->Sample(g, inLap);
        }
    } else {
        // Past the end, from exceeds to, so no event fires again and the final pose is held. time_
        // keeps growing for exit times above 1.
        const float to = std::min(time_, length);
        state->clip->FireEvents(g, from, to, false);
        if (self) {
            state->clip->Sample(g, to);
        }
    }
}

}  // namespace engine
