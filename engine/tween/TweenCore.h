#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine::detail {

class SequenceCore;

// The shared state and timeline logic of every tween, sequence and delayed call. Handles (Tween,
// Sequence) point here; the TweenManager steps the top-level ones once a frame, a sequence steps the
// ones nested in it.
//
// The timeline is the time after the delay, from 0 to duration x loops. Goto moves along it, applies
// the values and raises the callbacks; the end of every loop applies the exact end (or, for a loop
// played backwards, start) value rather than an eased one.
//
// A tween with a target dies with it: every step, value change and callback first checks the target,
// and a tween whose target is gone is killed without raising anything.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr double kEpsilon = 1e-6;

    virtual ~TweenCore() = default;

    // ---- settings -------------------------------------------------------------------------------
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    float overshoot = kDefaultOvershoot;
    float period = 0.f;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    float delay = 0.f;
    float timeScale = 1.f;
    bool relative = false;
    bool snapping = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    TweenId id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTarget(const Object* object);
    void InheritTarget(const TweenCore& other) {
        target_ = other.target_;
        targetKey_ = other.targetKey_;
        hasTarget_ = other.hasTarget_;
    }
    bool hasTarget() const { return hasTarget_; }
    const TweenId& targetKey() const { return targetKey_; }
    bool TargetGone() const { return hasTarget_ && !target_; }
    // True when key names this tween by id, or by target for an object key.
    bool Matches(const TweenId& key) const;

    // ---- state ----------------------------------------------------------------------------------
    bool killed() const { return killed_; }
    bool complete() const { return complete_; }
    bool playing() const { return playing_; }
    bool started() const { return started_; }
    bool nested() const { return parent_ != nullptr; }
    int completedLoops() const { return completedLoops_; }
    double position() const { return fullPosition_; }
    std::int64_t createdFrame = 0;

    // One loop, without the delay.
    virtual double Duration() const = 0;
    // All loops (infinite for endless loops), without the delay.
    double FullDuration() const;

    // ---- control --------------------------------------------------------------------------------
    // A top-level step of dt seconds of the tween's clock.
    void Advance(double dt);
    // Moves to a point of the timeline (after the delay), applying values and raising callbacks.
    void Goto(double position);
    // Back to the start of the timeline without callbacks.
    void Rewind();
    void Restart();
    // Jumps to the end and raises the completion callbacks; no effect on endless loops.
    void Complete();
    // Kills the tween; with complete, completes it first. Raises onKill unless the target is gone.
    void Kill(bool complete = false);
    // Kills without any callback (the target is gone or the owner is being torn down).
    void KillSilently();
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }

    // Starts from the given end value and goes to the current one; only value tweens support it.
    virtual bool From(bool isRelative);

    // Raises fn unless the target is gone; an exception is reported, not let out.
    void Fire(const std::function<void()>& fn, const char* what);
    // Reports an error through the running engine (or stderr without one).
    static void Report(const char* what, std::exception_ptr error);

protected:
    friend class SequenceCore;

    // Reads the start value; false when the tween cannot run (the tween is then killed).
    virtual bool Startup() = 0;
    // Sets the state of the tween at toLocal within loop loopIndex, coming from fromLocal.
    virtual void ApplySpan(int loopIndex, double fromLocal, double toLocal) = 0;
    // Entering loop loopIndex (> 0).
    virtual void PrepareLoop(int /*loopIndex*/) {}
    // Puts the value back to the start.
    virtual void ApplyRewind() = 0;
    virtual void OnKilled() {}
    float EaseAt(float t) const;
    bool Backwards(int loopIndex) const { return loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }

    bool startupDone_ = false;

private:
    bool RunStartup();
    void ZeroDurationStep();
    void Finish(int stepCompletes);

    Ref<const Object> target_;
    TweenId targetKey_;
    bool hasTarget_ = false;
    bool killed_ = false;
    bool complete_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool applied_ = false;
    double delayElapsed_ = 0.0;
    double fullPosition_ = 0.0;
    int completedLoops_ = 0;
    SequenceCore* parent_ = nullptr;
};

}  // namespace engine::detail
