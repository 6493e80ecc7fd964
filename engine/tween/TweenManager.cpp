/*
 * Keeps the list of registered tweens, steps the top-level ones once a frame and finds them by key
 * for group control. Killed and nested tweens stay in the list until the Compact at the end of
 * OnAnimate, so the loops over it have to skip them. Callbacks may register new tweens at any
 * point, which is why group calls work on a copy and OnAnimate goes by index.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() {
    // The engine is going away: nothing may call back into it.
    for (auto& t : tweens_) {
        // Handles may outlive the manager; the flag set here makes them read as not active.
        t->KillSilently();
    }
}

TweenManager& TweenManager::Get() {
    return Engine::Get().GetSystem<TweenManager>();
}

Tween TweenManager::Register(std::shared_ptr<detail::TweenCore> core, Ease ease) {
    core->ease = ease;
    // OnAnimate compares this stamp with the current frame to hold the tween back until the next
    // one.
    core->createdFrame = engine_.time().frameCount();
    tweens_.push_back(core);
    return Tween(std::move(core));
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter share this number: the getter first reads from, and each step stores its
    // value before onValue sees it.
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, onValue = std::move(onValue)](const float& v) {
                         *value = v;
                         if (onValue) {
                             onValue(v);
                         }
                     },
                     to, duration);
}

Sequence TweenManager::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The returned Tween is dropped, since the caller gets a Sequence handle on the same core.
    Register(core, Ease::Linear);
    return Sequence(std::move(core));
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::TimerCore>(delay);
    // fn sits in the completion slot, so a Kill without complete drops it, and calling OnComplete
    // on the returned handle replaces it.
    core->onComplete = std::move(fn);
    core->ignoreTimeScale = ignoreTimeScale;
    return Register(core, Ease::Linear);
}

Tween TweenManager::DelayedCall(const Object* target, float delay, std::function<void()> fn,
                                bool ignoreTimeScale) {
    Tween t = DelayedCall(delay, std::move(fn), ignoreTimeScale);
    return t.SetTarget(target);
}

template <typename F>
int TweenManager::ForMatching(const TweenId& key, F&& fn) {
    if (key.empty()) {
        return 0;
    }
    // A snapshot: callbacks raised by fn may add or kill tweens.
    const auto snapshot = tweens_;
    int count = 0;
    for (const auto& t : snapshot) {
        // Checked just before each call, so a tween killed by an earlier callback is neither
        // touched nor counted. The count is of matches: pausing an already paused tween still adds
        // one.
        if (!t->killed() && !t->nested() && t->Matches(key)) {
            fn(*t);
            ++count;
        }
    }
    return count;
}

int TweenManager::Kill(const TweenId& key, bool complete) {
    return ForMatching(key, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& key) {
    return ForMatching(key, [](detail::TweenCore& t) { t.Complete(); });
}

int TweenManager::Pause(const TweenId& key) {
    return ForMatching(key, [](detail::TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const TweenId& key) {
    return ForMatching(key, [](detail::TweenCore& t) { t.Play(); });
}

int TweenManager::Restart(const TweenId& key) {
    return ForMatching(key, [](detail::TweenCore& t) { t.Restart(); });
}

bool TweenManager::IsTweening(const TweenId& key, bool onlyIfPlaying) const {
    if (key.empty()) {
        return false;
    }
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        // A tween whose target was destroyed is only killed when it is next touched, so until then
        // it has to be left out here.
        return !t->killed() && !t->nested() && !t->TargetGone() && t->Matches(key) &&
               (!onlyIfPlaying || (t->playing() && !t->complete()));
    });
}

std::vector<Tween> TweenManager::Find(const TweenId& key) const {
    std::vector<Tween> out;
    for (const auto& t : tweens_) {
        if (!t->killed() && !t->nested() && !t->TargetGone() && t->Matches(key)) {
            out.emplace_back(t);
        }
    }
    return out;
}

int TweenManager::KillAll(bool complete) {
    // Tweens registered by callbacks during the loop are not in this copy and survive the call.
    const auto snapshot = tweens_;
    int count = 0;
    for (const auto& t : snapshot) {
        if (!t->killed() && !t->nested()) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed() && !t->nested() && !t->TargetGone();
    }));
}

void TweenManager::OnAnimate() {
    const Time& time = engine_.time();
    const std::int64_t frame = time.frameCount();
    // Tweens added while this runs (by callbacks) wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: a callback that registers a tween can make the
        // vector reallocate while this one is being advanced.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        // A tween made in frame 10 is first advanced in frame 11.
        if (t->killed() || t->nested() || t->createdFrame >= frame) {
            continue;
        }
        t->Advance(t->ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime());
    }
    // Erasing waits until the loop is over, because it would shift the indices and make the loop
    // miss tweens.
    Compact();
}

void TweenManager::Compact() {
    // A nested tween can leave the list because its sequence holds its own reference to it.
    std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->nested(); });
}

}  // namespace engine
