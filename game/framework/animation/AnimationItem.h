#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/IEnumerator.h"
#include "game/framework/animation/AnimController.h"
#include "game/framework/animation/AnimationItemType.h"

namespace game {

// One queued animation: a routine and the rules by which the queue plays it (see AnimationQueueManager).
class AnimationItem {
public:
    enum class AnimationItemPriority : std::int32_t {
        Stop = 0,
        Wait = 1,
        Ignore = 2,
        WaitAll = 3,
        Dynamic = 4,
        WaitTeleportFallDown = 5,
        WaitAllTeleportFallDown = 6,
        OnFallsComplete = 7,
    };

    virtual ~AnimationItem() = default;

    std::shared_ptr<engine::IEnumerator> DelayedCoroutine;

    const std::shared_ptr<AnimController>& Controller() const { return _controller; }
    void Controller(std::shared_ptr<AnimController> c) { _controller = std::move(c); }
    game::AnimationItemType AnimationItemType() const { return _animationItemType; }
    void AnimationItemType(game::AnimationItemType t) { _animationItemType = t; }
    AnimationItemPriority Priority() const { return _priority; }
    void Priority(AnimationItemPriority p) { _priority = p; }
    // None makes the item nameless.
    const std::optional<std::string>& Name() const { return _name; }
    void Name(std::optional<std::string> n) { _name = std::move(n); }
    bool ForceWait() const { return _forceWait; }
    void ForceWait(bool f) { _forceWait = f; }
    float WaitDuration() const { return _waitDuration; }
    void WaitDuration(float d) { _waitDuration = d; }

    engine::Event<> OnAnimationEnded;
    engine::Event<> OnAnimationStarted;

    virtual std::shared_ptr<engine::IEnumerator> Play() { return DelayedCoroutine; }
    // Whether this item waits before a typed next item: it forces a wait, is untyped, or differs in type.
    bool ShouldWait(const AnimationItem* next) const;
    void TriggerAnimationStartEvents();
    void TriggerAnimationEndedEvents();

private:
    std::shared_ptr<AnimController> _controller;
    game::AnimationItemType _animationItemType = game::AnimationItemType::None;
    AnimationItemPriority _priority = AnimationItemPriority::Stop;
    std::optional<std::string> _name;
    bool _forceWait = false;
    float _waitDuration = 0.f;
};

}  // namespace game
