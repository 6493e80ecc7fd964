#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The states an Animator moves between and the rules that move it: named states each playing a
// clip at a speed, and transitions on triggers, bools and the end of a clip. A transition from "" is
// from any state. Shared data: many animators use one controller.
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClipPtr clip;  // may be empty: a state that only waits
        float speed = 1.f;
    };
    struct Condition {
        enum class Kind { Trigger, IsTrue, IsFalse };
        Kind kind = Kind::Trigger;
        std::string parameter;
    };
    struct Transition {
        std::string from;  // "" for any state
        std::string to;
        std::vector<Condition> conditions;
        // Also waits until the state has played this fraction of its clip (1 = its end).
        bool hasExitTime = false;
        float exitTime = 1.f;
    };

    // The first state added is the default one.
    AnimatorController& AddState(std::string name, AnimationClipPtr clip = nullptr, float speed = 1.f);
    AnimatorController& AddTransition(Transition transition);
    // Shorthands: on a trigger (from "" = any state), and when a clip has played through.
    AnimatorController& OnTrigger(std::string from, std::string trigger, std::string to);
    AnimatorController& AfterEnd(std::string from, std::string to);
    AnimatorController& SetDefaultState(std::string name);

    const State* FindState(const std::string& name) const;
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
