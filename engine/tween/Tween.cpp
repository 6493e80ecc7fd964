/*
 * Forwards the calls on a handle to the core it shares with its copies. An empty handle does
 * nothing, and the control calls also do nothing on a nested tween, so its sequence alone moves
 * it.
 */
#include "engine/tween/Tween.h"

#include <limits>

namespace engine {

double TweenBase::Duration(bool includeLoops) const {
    if (!core_) {
        return 0.0;
    }
    return includeLoops ? core_->FullDuration() : core_->Duration();
}

void TweenBase::Kill(bool complete) {
    if (core_ && !core_->nested()) {
        core_->Kill(complete);
    }
}

void TweenBase::Complete() {
    if (core_ && !core_->nested()) {
        core_->Complete();
    }
}

void TweenBase::Pause() {
    if (core_ && !core_->nested()) {
        core_->Pause();
    }
}

void TweenBase::Play() {
    if (core_ && !core_->nested()) {
        core_->Play();
    }
}

void TweenBase::TogglePause() {
    if (core_ && !core_->nested()) {
        core_->playing() ? core_->Pause() : core_->Play();
    }
}

void TweenBase::Restart() {
    if (core_ && !core_->nested()) {
        core_->Restart();
    }
}

Yield TweenBase::WaitForCompletion() const {
    // The wait keeps its own reference to the core, so it can still read the end state after every
    // handle is gone. For an empty handle it ends at the first check.
    std::shared_ptr<detail::TweenCore> core = core_;
    return WaitUntil{[core] { return !core || core->killed() || core->complete(); }};
}

Tween& Tween::From(bool isRelative) {
    if (Settable()) {
        try {
            core_->From(isRelative);
        } catch (...) {
            detail::TweenCore::Report("From", std::current_exception());
        }
    }
    return *this;
}

}  // namespace engine
