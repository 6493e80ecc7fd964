#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

// The sound device through SDL2_mixer, 32 channels for overlapping one-shots.
class SdlMixer final : public AudioMixer {
public:
    static constexpr int kChannels = 32;

    // The open device, or null with the reason in why (no device, the dummy driver).
    static std::unique_ptr<SdlMixer> Open(std::string& why);
    ~SdlMixer() override;

    int Start(AudioClip& clip, bool loop, float volume, float offsetSeconds) override;
    void Stop(int channel, const AudioClip& clip) override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;

private:
    SdlMixer() = default;

    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    bool paused_ = false;
};

}  // namespace engine
