#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

// The sound device and the clock of every audio source. The device is opened through SDL2_mixer on
// first use (32 channels); with the dummy audio driver, or when opening fails, the game runs silently. Either
// way sources keep time by the frames' real time, so what is playing and for how long is the same with and
// without a device.
class AudioSystem final : public FrameSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The system of the running engine; throws without an engine.
    static AudioSystem& Get();

    bool deviceOpen() const { return mixer_ != nullptr; }
    // Plays through another mixer (a test's recording fake); null makes the game silent.
    void SetMixer(std::unique_ptr<AudioMixer> mixer);
    // Why there is no device ("" when there is one).
    const std::string& silentReason() const { return silentReason_; }

    // The listener: a factor on every source's volume, and a pause of all sound.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    int Priority() const override { return 100; }  // after the tweens, so a fade is heard the same frame
    void OnAnimate() override;

    // Used by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // A mixer channel playing clip, or -1 when silent.
    int StartVoice(AudioClip& clip, bool loop, float volume, float offsetSeconds);
    void StopVoice(int channel, const AudioClip& clip);
    void SetVoiceVolume(int channel, float volume);
    std::int64_t frame() const;

private:
    Engine& engine_;
    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<AudioMixer> mixer_;
    std::string silentReason_;
    float masterVolume_ = 1.f;
    bool paused_ = false;
};

}  // namespace engine
