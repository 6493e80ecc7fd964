#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Yield.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"

namespace engine {

// A handle to a tween, sequence or delayed call. Copies share the tween; a handle stays safe after
// the tween has ended or was killed (every call is then a no-op and the queries read "not active").
// An empty handle, as returned for a missing target, behaves the same.
class TweenBase {
public:
    TweenBase() = default;

    bool valid() const { return core_ != nullptr; }
    // Not killed (a completed tween that is not auto-killed stays active).
    bool IsActive() const { return core_ && !core_->killed(); }
    // Active, not paused and not complete.
    bool IsPlaying() const { return IsActive() && core_->playing() && !core_->complete(); }
    bool IsComplete() const { return core_ && core_->complete(); }
    int CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }
    // Seconds of one loop, or of all loops (infinity for endless loops); the delay is not counted.
    double Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, over all loops.
    double Elapsed() const { return core_ ? core_->position() : 0.0; }

    // Control. Tweens nested in a sequence are steered by it, so these do nothing on them.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    void Restart();

    // A routine wait that ends once the tween has completed or was killed.
    Yield WaitForCompletion() const;

    bool operator==(const TweenBase& o) const { return core_ == o.core_; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    explicit TweenBase(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    bool Settable() const { return core_ && !core_->killed(); }

    std::shared_ptr<detail::TweenCore> core_;
};

// The chainable settings shared by tweens and sequences: tween.SetEase(...).SetLoops(...).
template <class Self>
class TweenSettings : public TweenBase {
public:
    using TweenBase::TweenBase;

    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.f) {
        if (Settable()) {
            core_->ease = ease;
            core_->customEase = nullptr;
            core_->overshoot = overshoot;
            core_->period = period;
        }
        return self();
    }
    Self& SetEase(EaseFunction curve) {
        if (Settable()) {
            core_->customEase = std::move(curve);
        }
        return self();
    }
    // loops: the number of plays, -1 for endless; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Settable() && !core_->started() && !core_->nested()) {
            core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            core_->loopType = type;
        }
        return self();
    }
    Self& SetDelay(float seconds) {
        if (Settable() && !core_->started() && !core_->nested()) {
            core_->delay = seconds > 0.f ? seconds : 0.f;
        }
        return self();
    }
    // The end value is added to the start value read when the tween starts.
    Self& SetRelative(bool relative = true) {
        if (Settable() && !core_->started()) {
            core_->relative = relative;
        }
        return self();
    }
    // Values in between are rounded to whole numbers; the end value is set as given.
    Self& SetSnapping(bool snapping = true) {
        if (Settable()) {
            core_->snapping = snapping;
        }
        return self();
    }
    // true: runs on real time, also at time scale 0.
    Self& SetUpdate(bool ignoreTimeScale) {
        if (Settable() && !core_->nested()) {
            core_->ignoreTimeScale = ignoreTimeScale;
        }
        return self();
    }
    // A speed factor of this tween's own clock.
    Self& SetTimeScale(float scale) {
        if (Settable()) {
            core_->timeScale = scale < 0.f ? 0.f : scale;
        }
        return self();
    }
    Self& SetId(TweenId id) {
        if (Settable()) {
            core_->id = std::move(id);
        }
        return self();
    }
    // The object the tween belongs to: it dies with it, and Kill(object) finds it.
    Self& SetTarget(const Object* target) {
        if (Settable()) {
            core_->SetTarget(target);
        }
        return self();
    }
    // false keeps a completed tween alive (to Restart it) until it is killed.
    Self& SetAutoKill(bool autoKill) {
        if (Settable()) {
            core_->autoKill = autoKill;
        }
        return self();
    }
    Self& OnStart(std::function<void()> fn) { return Callback(&detail::TweenCore::onStart, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return Callback(&detail::TweenCore::onUpdate, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) {
        return Callback(&detail::TweenCore::onStepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) {
        return Callback(&detail::TweenCore::onComplete, std::move(fn));
    }
    Self& OnKill(std::function<void()> fn) { return Callback(&detail::TweenCore::onKill, std::move(fn)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Callback(std::function<void()> detail::TweenCore::*slot, std::function<void()> fn) {
        if (Settable()) {
            (*core_).*slot = std::move(fn);
        }
        return self();
    }
};

// A handle to any tween; sequences convert to it.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(const TweenBase& other) : TweenSettings<Tween>(other.core()) {}  // NOLINT
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenSettings<Tween>(std::move(core)) {}

    // Plays from the given end value (or, relative, the current value plus it) to the current value,
    // which is read now; the tween's value jumps to its start at once.
    Tween& From(bool isRelative = false);
};

}  // namespace engine
