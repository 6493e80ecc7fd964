#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/IAnimated.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A stand-in of the skeletal-animation runtime: tracks that play named clips by time, a queue per
// track, skins, and the events of the runtime. `Complete` is raised each time a clip reaches its
// end (every lap of a looping clip); a clip that does not loop then holds its last pose and the next
// queued entry, if any, starts.
class SkeletonAnimation : public Component, public IAnimated {
public:
    const SkeletonDataPtr& skeletonData() const { return data_; }
    void setSkeletonData(SkeletonDataPtr data);
    float timeScale = 1.f;

    // Plays the clip on the track at once, dropping what was queued there. Null (and a reported
    // error) for an unknown clip.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    // Queues the clip after the track's last entry: it starts delay seconds after that entry starts
    // when delay > 0, else when that entry completes (at once on an empty track).
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;

    // False (and a reported error) for an unknown skin.
    bool SetSkin(const std::string& name);
    const std::string& skin() const { return skin_; }

    Event<const TrackEntry&> Start;
    Event<const TrackEntry&> Complete;
    Event<const TrackEntry&> End;  // an entry replaced, cleared or followed by the next

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Animate(float dt, float unscaledDt) override;

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };
    TrackEntryPtr Make(int track, const std::string& name, bool loop);
    void Begin(Track& t, TrackEntryPtr entry);
    void Report(const std::string& message);

    SkeletonDataPtr data_;
    std::string skin_ = "default";
    std::map<int, Track> tracks_;
};

}  // namespace engine
