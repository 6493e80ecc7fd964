/*
 * Moves one tween along its timeline. Advance uses up the delay and passes the rest of the step to
 * Goto, which runs the startup once, applies the values loop by loop and leaves the callbacks to
 * Finish. User callbacks may kill the tween, so killed_ is checked again after the calls that can
 * raise them. Killing only sets the flag and calls OnKilled; the core itself lives as long as
 * something holds it.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/ExceptionText.h"
#include "engine/tween/SequenceCore.h"

namespace engine::detail {

namespace {
// A huge step on an endless loop would otherwise raise thousands of loop callbacks in one frame.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

void TweenCore::SetTarget(const Object* object) {
    target_ = Ref<const Object>(object);
    targetKey_ = TweenId(object);
    // Remembers that a target was set, so TargetGone can tell a destroyed target from a tween that
    // never had one.
    hasTarget_ = object != nullptr;
}

bool TweenCore::Matches(const TweenId& key) const {
    if (key.empty()) {
        return false;
    }
    if (id == key) {
        return true;
    }
    return key.kind() == TweenId::Kind::Object && hasTarget_ && targetKey_ == key;
}

double TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return Duration() * loops;
}

float TweenCore::EaseAt(float t) const {
    if (customEase) {
        // The curve is not asked at the ends, so one that gives 0.98 at t = 1 still lands on
        // exactly 1.
        if (t <= 0.f) {
            return 0.f;
        }
        if (t >= 1.f) {
            return 1.f;
        }
        return customEase(t);
    }
    return EvaluateEase(ease, t, overshoot, period);
}

void TweenCore::Report(const char* what, std::exception_ptr error) {
    if (Engine* e = Engine::Current()) {
        e->ReportError(std::string("tween ") + what, error);
        return;
    }
    std::fprintf(stderr, "[tween] %s: %s\n", what, ExceptionText(error).c_str());
}

void TweenCore::Fire(const std::function<void()>& fn, const char* what) {
    if (!fn || killed_) {
        return;
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    try {
        fn();
    } catch (...) {
        Report(what, std::current_exception());
    }
}

bool TweenCore::RunStartup() {
    if (startupDone_) {
        return true;
    }
    bool ok = false;
    try {
        ok = Startup();
    } catch (...) {
        Report("start", std::current_exception());
    }
    if (!ok) {
        KillSilently();
        return false;
    }
    // Set only on success, so the start value is read once and a Restart reuses it.
    startupDone_ = true;
    return true;
}

void TweenCore::Advance(double dt) {
    if (killed_) {
        return;
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    if (!playing_) {
        return;
    }
    // Scaled before the delay is counted, so the tween's time scale stretches the delay as well.
    dt *= timeScale;
    if (delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kEpsilon < delay) {
            return;
        }
        // The part of the step beyond the delay is played at once. With a delay of 0.5, 0.4
        // elapsed and a step of 0.3, the timeline moves by 0.2.
        dt = std::max(0.0, delayElapsed_ - delay);
        delayElapsed_ = delay;
    }
    Goto(fullPosition_ + dt);
}

void TweenCore::Goto(double to) {
    if (killed_) {
        return;
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    // A complete tween ignores forward moves, but a move back is let through so that a reversed
    // sequence can replay it.
    if (complete_ && to >= fullPosition_) {
        return;
    }
    if (!RunStartup()) {
        return;
    }
    if (!started_) {
        started_ = true;
        Fire(onStart, "OnStart");
        if (killed_) {
            return;
        }
    }
    const double d = Duration();
    if (d <= kEpsilon) {
        ZeroDurationStep();
        return;
    }
    const bool endless = loops < 0;
    const double total = endless ? std::numeric_limits<double>::infinity() : d * loops;
    to = std::clamp(to, 0.0, total);
    // Before anything is applied, even a move to 0 must go on, or the start value would not be
    // set.
    if (applied_ && to == fullPosition_) {
        return;
    }
    int stepCompletes = 0;
    if (to >= fullPosition_ || !applied_) {
        if (endless && to - fullPosition_ > kMaxLoopsPerStep * d) {
            // A runaway step on an endless loop: skip whole loops (an even number, so a yoyo keeps its
            // direction) instead of raising thousands of loop callbacks in one frame.
            double skip = std::floor((to - fullPosition_) / d) - 2.0;
            // With loops of 0.5 s and a step of 600.25 s, floor gives 1200 and 1198 loops are
            // skipped; the last two and a half are played normally. Skipped loops count in
            // completedLoops_ but raise no OnStepComplete.
            skip = std::min(skip - std::fmod(skip, 2.0), 1e6);
            completedLoops_ += static_cast<int>(skip);
            fullPosition_ += skip * d;
        }
        double from = fullPosition_;
        // Cuts the step at loop ends. With d = 2, going from 1.5 to 4.5 applies 1.5 to 2 in loop
        // 0, 0 to 2 in loop 1 and 0 to 0.5 in loop 2, with two step completions. A position within
        // kEpsilon of a loop end counts as having reached it.
        for (;;) {
            const int loop = completedLoops_;
            const double loopStart = loop * d;
            const double loopEnd = loopStart + d;
            if (to + kEpsilon < loopEnd) {
                ApplySpan(loop, std::max(0.0, from - loopStart), std::max(0.0, to - loopStart));
                fullPosition_ = to;
                break;
            }
            ApplySpan(loop, std::max(0.0, from - loopStart), d);
            if (killed_) {
                return;
            }
            ++completedLoops_;
            ++stepCompletes;
            fullPosition_ = loopEnd;
            from = loopEnd;
            if (!endless && completedLoops_ >= loops) {
                complete_ = true;
                fullPosition_ = total;
                break;
            }
            PrepareLoop(completedLoops_);
        }
    } else {
        // Backwards: only a parent sequence playing in reverse moves a tween this way.
        complete_ = false;
        // After completion completedLoops_ equals loops, one past the last loop index, so it is
        // limited here.
        const int current = endless ? completedLoops_ : std::min(completedLoops_, loops - 1);
        int loop = static_cast<int>(std::floor(to / d));
        if (!endless) {
            loop = std::min(loop, loops - 1);
        }
        // Moving into an earlier loop enters it at its end. With d = 2, going from 3.5 to 0.5
        // applies 2 to 0.5 in loop 0; the rest of loop 1 gets no span of its own.
        const double fromLocal = loop == current ? fullPosition_ - loop * d : d;
        completedLoops_ = loop;
        ApplySpan(loop, fromLocal, to - loop * d);
        fullPosition_ = to;
    }
    applied_ = true;
    if (killed_) {
        return;
    }
    Finish(stepCompletes);
}

void TweenCore::ZeroDurationStep() {
    // A tween without length: each step is one whole loop (an endless one raises its update every frame).
    int count = loops < 0 ? 1 : std::max(1, loops - completedLoops_);
    count = std::min(count, kMaxLoopsPerStep);
    for (int i = 0; i < count; ++i) {
        // The first loop needs no preparation: with loops = 3, PrepareLoop runs before the second
        // and third only.
        if (completedLoops_ > 0) {
            PrepareLoop(completedLoops_);
        }
        ApplySpan(completedLoops_, 0.0, 0.0);
        if (killed_) {
            return;
        }
        ++completedLoops_;
    }
    applied_ = true;
    if (loops >= 0) {
        complete_ = true;
    }
    Finish(count);
}

// Runs after the position and flags are stored, so callbacks see the new state. The order is
// update, one step completion per finished loop, then completion; a kill in one of them stops the
// rest.
void TweenCore::Finish(int stepCompletes) {
    Fire(onUpdate, "OnUpdate");
    for (int i = 0; i < stepCompletes && !killed_; ++i) {
        Fire(onStepComplete, "OnStepComplete");
    }
    if (complete_ && !killed_) {
        Fire(onComplete, "OnComplete");
        // A nested tween is kept after completing, because its sequence may still rewind it or
        // play it backwards.
        if (!killed_ && autoKill && !parent_) {
            Kill(false);
        }
    }
}

void TweenCore::Rewind() {
    // Without a startup no start value was read, so there is nothing to put back.
    if (killed_ || !startupDone_) {
        return;
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    complete_ = false;
    completedLoops_ = 0;
    fullPosition_ = 0.0;
    // Makes the next Goto apply its value even at position 0. started_ stays set, so OnStart is
    // not raised a second time.
    applied_ = false;
    try {
        ApplyRewind();
    } catch (...) {
        Report("rewind", std::current_exception());
    }
}

void TweenCore::Restart() {
    if (killed_ || parent_) {
        return;
    }
    Rewind();
    delayElapsed_ = 0.0;
    playing_ = true;
}

void TweenCore::Complete() {
    if (killed_ || complete_ || loops < 0) {
        return;
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    // Marks the delay as spent, so completing a tween that is still waiting jumps over the rest of
    // it.
    delayElapsed_ = delay;
    Goto(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete) {
        Complete();
        // Completing an auto-killed tween has already killed it and raised onKill; going on would
        // raise it twice.
        if (killed_) {
            return;
        }
    }
    if (TargetGone()) {
        KillSilently();
        return;
    }
    // Set before the callbacks, so a Kill from inside onKill returns at once. onKill is called
    // directly because Fire refuses to run on a killed tween.
    killed_ = true;
    OnKilled();
    if (onKill) {
        try {
            onKill();
        } catch (...) {
            Report("OnKill", std::current_exception());
        }
    }
}

void TweenCore::KillSilently() {
    if (killed_) {
        return;
    }
    killed_ = true;
    OnKilled();
}

bool TweenCore::From(bool) {
    return false;
}

}  // namespace engine::detail
