#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips on its object: one main clip (Play, Stop, loop, time) and any number of overlapping
// one-shots. Audio runs on real time, not the game's time scale. A clip started during a frame starts
// counting in the next frame. Volume and mute apply at once, also to clips already playing.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    // Starts the clip from the beginning (again, when it plays). Needs an active, enabled source.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays clip once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);

    // The main clip or a one-shot is sounding (a paused main clip is not).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by AudioSystem: one frame of dt real seconds.
    void Advance(float dt, std::int64_t frame);
    void RefreshVolume();

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double remaining = 0.0;
        float volumeScale = 1.f;
        int channel = -1;
        std::int64_t startFrame = 0;
    };
    float EffectiveVolume(float scale) const;
    void StopMain();
    void StopAll();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    int channel_ = -1;
    std::int64_t startFrame_ = 0;
    std::vector<Voice> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
