/*
 * Plays named clips on numbered tracks by counting time, and raises Start, Complete and End as
 * entries come and go. SetAnimation and AddAnimation build an entry with Make; Begin puts it on
 * its track, ending the one before. Animate advances the current entries and hands over to the
 * queue. Event handlers may call back into this object or destroy it, so Begin and Animate hold a
 * Ref to it and test that after raising events, and Animate looks its track up again.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void SkeletonAnimation::setSkeletonData(SkeletonDataPtr data) {
    // Done before the data changes, so End goes out for the old entries while the old data is
    // still set.
    ClearTracks();
    data_ = std::move(data);
}

void SkeletonAnimation::OnEnable() {
    AnimationSystem::Join(this);
}
void SkeletonAnimation::OnDisable() {
    AnimationSystem::Leave(this);
}
void SkeletonAnimation::OnDestroy() {
    AnimationSystem::Leave(this);
}

void SkeletonAnimation::Report(const std::string& message) {
    // With no current engine the message is dropped; callers still see the null or false result.
    if (Engine* e = Engine::Current()) {
        e->ReportError("SkeletonAnimation on " + name(),
                       std::make_exception_ptr(std::invalid_argument(message)));
    }
}

TrackEntryPtr SkeletonAnimation::Make(int track, const std::string& name, bool loop) {
    const SkeletonData::Clip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip) {
        Report("no animation \"" + name + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animation = name;
    // The length is copied, so the entry does not depend on the data staying set. A length of 0
    // makes the clip complete on its first step.
    e->duration = std::max(0.f, clip->duration);
    e->loop = loop;
    return e;
}

void SkeletonAnimation::Begin(Track& t, TrackEntryPtr entry) {
    const Ref<SkeletonAnimation> self(this);
    if (t.current && !t.current->ended) {
        // Marked before End is raised, so a handler that changes this track again cannot raise End
        // twice for the same entry.
        t.current->ended = true;
        End(*t.current);
        if (!self) {
            return;
        }
    }
    t.current = std::move(entry);
    if (t.current) {
        Start(*t.current);
    }
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    TrackEntryPtr e = Make(track, name, loop);
    if (!e) {
        return nullptr;
    }
    Track& t = tracks_[track];
    // Emptied before Begin, so whatever the End and Start handlers queue on this track is kept.
    t.queue.clear();
    AnimationSystem::Join(this);
    Begin(t, e);
    return e;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntryPtr e = Make(track, name, loop);
    if (!e) {
        return nullptr;
    }
    Track& t = tracks_[track];
    // A cleared track stays in the map with no current entry, so emptiness is judged by its
    // contents. The delay plays no part here, as there is no entry to wait for.
    if (!t.current && t.queue.empty()) {
        Begin(t, e);
        return e;
    }
    e->delay = std::max(0.f, delay);
    t.queue.push_back(e);
    AnimationSystem::Join(this);
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) {
        return;
    }
    it->second.queue.clear();
    Begin(it->second, nullptr);
}

void SkeletonAnimation::ClearTracks() {
    // The ids are copied first because End handlers may add tracks while the loop runs.
    std::vector<int> ids;
    for (const auto& [id, t] : tracks_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        ClearTrack(id);
    }
}

TrackEntryPtr SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!data_ || !data_->HasSkin(name)) {
        Report("no skin \"" + name + "\"");
        return false;
    }
    skin_ = name;
    return true;
}

// The real-time argument is ignored: tracks follow scaled time and stand still when it does.
void SkeletonAnimation::Animate(float dt, float) {
    const float step = dt * timeScale;
    if (step <= 0.f) {
        return;
    }
    const Ref<SkeletonAnimation> self(this);
    // A copy again, as handlers may add tracks; those are first stepped in the next call.
    std::vector<int> ids;
    for (const auto& [id, t] : tracks_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto it = tracks_.find(id);
        if (it == tracks_.end() || !it->second.current) {
            continue;
        }
        // Shares ownership, so the entry outlives a handler that replaces it on the track.
        TrackEntryPtr e = it->second.current;
        e->trackTime += step * e->timeScale;
        // Complete each time the clip's end is passed; a clip that does not loop completes once.
        if (e->duration > 0.f) {
            // A clip of 0.5 seconds at track time 1.2 has 2 laps behind it: looping, it has
            // completed twice by then, otherwise once. The small addition keeps rounding from
            // delaying a lap that ends exactly on a step.
            const int laps = static_cast<int>(std::floor((e->trackTime + 1e-5f) / e->duration));
            const int target = e->loop ? laps : std::min(laps, 1);
            while (e->completedLoops < target && self) {
                ++e->completedLoops;
                Complete(*e);
            }
        } else if (e->completedLoops == 0) {
            e->completedLoops = 1;
            Complete(*e);
        }
        if (!self) {
            return;
        }
        // The next queued entry takes over after its delay, or when the current one completes.
        it = tracks_.find(id);
        // If a handler put another entry on the track, the queue is left for the next step.
        if (it == tracks_.end() || it->second.current != e || it->second.queue.empty()) {
            continue;
        }
        TrackEntryPtr next = it->second.queue.front();
        // A delay counts from the start of the current entry. Without one, a looping entry also
        // gives way once it has completed a lap.
        const bool due = next->delay > 0.f ? e->trackTime + 1e-5f >= next->delay : e->completedLoops > 0;
        if (due) {
            // The time past the handover goes to the next entry, so no time is lost: a clip of 1
            // second found at 1.04 starts its follower at 0.04.
            const float over = next->delay > 0.f
                                   ? e->trackTime - next->delay
                                   : e->trackTime - e->duration * static_cast<float>(e->completedLoops);
            // Removed before Begin raises events, so handlers see a queue without the entry being
            // started.
            it->second.queue.erase(it->second.queue.begin());
            next->trackTime = std::max(0.f, over);
            Begin(it->second, next);
            if (!self) {
                return;
            }
        }
    }
}

}  // namespace engine
