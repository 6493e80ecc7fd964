#pragma once

#include <memory>
#include <string>

namespace engine {

// One clip playing (or queued) on a track of a SkeletonAnimation.
struct TrackEntry {
    int track = 0;
    std::string animation;
    float duration = 0.f;
    bool loop = false;
    float timeScale = 1.f;
    // Seconds played; a queued entry waits `delay` seconds of its predecessor's play first.
    float trackTime = 0.f;
    float delay = 0.f;
    int completedLoops = 0;
    bool ended = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace engine
