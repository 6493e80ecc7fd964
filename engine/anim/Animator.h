#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimated.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Plays a controller's states on its object. Enabling it (again) starts the default state from the
// beginning and forgets the triggers, so switching an animator on replays its entrance. Triggers stay
// set until a transition uses them or they are reset. Transitions are taken at the start of the
// animation step; a state entered shows its first pose in that frame and plays from the next.
class Animator : public Component, public IAnimated {
public:
    Animator() = default;

    const AnimatorControllerPtr& controller() const { return controller_; }
    void setController(AnimatorControllerPtr controller);
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Real time instead of game time.
    bool unscaledTime() const { return unscaled_; }
    void setUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    // Switches to the state at once; false (and a reported error) for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0.f);

    const std::string& currentState() const { return state_; }
    bool IsInState(const std::string& name) const { return state_ == name; }
    // Seconds in the current state, and the fraction of its clip played (beyond 1 for a looping clip
    // that has come round).
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // Raised with the state's name when a state is entered.
    Event<const std::string&> stateEntered;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Animate(float dt, float unscaledDt) override;

private:
    bool Conditions(const AnimatorController::Transition& t) const;
    void Enter(const AnimatorController::State& state, float time);
    void Consume(const AnimatorController::Transition& t);

    AnimatorControllerPtr controller_;
    float speed_ = 1.f;
    bool unscaled_ = false;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::string state_;
    float time_ = 0.f;
};

}  // namespace engine
