#pragma once

namespace engine {

class AudioClip;

// What plays voices: the sound device (SdlMixer) or, in tests, a fake that records what would sound.
// Volumes arrive final (source volume x listener) in [0, 1].
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // A channel playing clip, or -1 when it cannot sound. A positive offset plays the rest of the clip.
    virtual int Start(AudioClip& clip, bool loop, float volume, float offsetSeconds) = 0;
    // Stops the channel when it still plays this clip (a channel is reused once its sound ends).
    virtual void Stop(int channel, const AudioClip& clip) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
