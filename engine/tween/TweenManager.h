#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenerCore.h"

namespace engine {

class Engine;

// The frame system that plays tweens: after Update and the routines, every running tween advances by
// the frame's scaled time (or real time when set to ignore the time scale). A tween made during a
// frame starts playing in the next frame, so the frame that made it does not count toward its time.
class TweenManager final : public FrameSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The manager of the running engine (made on first use); throws without an engine.
    static TweenManager& Get();

    // A tween of any value through a getter and a setter. Give it a target with SetTarget (or the
    // overload with a target) so that it dies with the object it changes.
    template <typename T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        auto core =
            std::make_shared<detail::TweenerCore<T>>(std::move(getter), std::move(setter), end, duration);
        return Register(core, defaultEase_);
    }
    template <typename T>
    Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        Tween t = To<T>(std::move(getter), std::move(setter), end, duration);
        return t.SetTarget(target);
    }
    // A value going from one number to another, handed to onValue each step.
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    Sequence NewSequence();
    // Calls fn once delay seconds have passed (scaled time unless ignoreTimeScale). With a target the
    // call is dropped if the target is destroyed first.
    Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
    Tween DelayedCall(const Object* target, float delay, std::function<void()> fn,
                      bool ignoreTimeScale = false);

    // By id, or by object (as id or as target). Each returns the number of tweens affected.
    int Kill(const TweenId& key, bool complete = false);
    int Complete(const TweenId& key);
    int Pause(const TweenId& key);
    int Play(const TweenId& key);
    int Restart(const TweenId& key);
    bool IsTweening(const TweenId& key, bool onlyIfPlaying = false) const;
    std::vector<Tween> Find(const TweenId& key) const;
    int KillAll(bool complete = false);
    // Tweens alive at top level (nested ones count with their sequence).
    int ActiveCount() const;

    // The ease of new value tweens that set none (sequences start linear).
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }

    void OnAnimate() override;

    // Adds a tween made elsewhere (the shortcut helpers).
    Tween Register(std::shared_ptr<detail::TweenCore> core, Ease ease);

private:
    template <typename F>
    int ForMatching(const TweenId& key, F&& fn);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
