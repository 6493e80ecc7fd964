/*
 * Fills a controller's tables of states and transitions through chained calls and finds states by
 * name. Names are stored unchecked, so a transition or the default may name a state that is added
 * afterwards.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    if (defaultState_.empty()) {
        // Copied here because the next statement moves the name away.
        defaultState_ = name;
    }
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string trigger, std::string to) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({Condition::Kind::Trigger, std::move(trigger)});
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AfterEnd(std::string from, std::string to) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = 1.f;
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

// Searches in the order of adding, so the first of two states with the same name wins. The pointer
// leads into states_, and a later AddState may invalidate it.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace engine
