#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace testing_support {

// A mixer that sounds nothing and writes down every voice it is asked for, with the frame and the
// game time of the request, so tests can check what would be heard and when.
class RecordingMixer final : public engine::AudioMixer {
public:
    struct Voice {
        std::string clip;
        bool loop = false;
        float volume = 0.f;
        std::int64_t frame = 0;
        double time = 0.0;
        bool stopped = false;
    };

    explicit RecordingMixer(std::vector<Voice>& log) : log_(log) {}

    int Start(engine::AudioClip& clip, bool loop, float volume, float) override {
        engine::Time& time = engine::Engine::Get().time();
        log_.push_back({clip.name(), loop, volume, time.frameCount(), time.time(), false});
        return static_cast<int>(log_.size()) - 1;
    }
    void Stop(int channel, const engine::AudioClip&) override {
        if (channel >= 0 && channel < static_cast<int>(log_.size())) {
            log_[static_cast<std::size_t>(channel)].stopped = true;
        }
    }
    void SetVolume(int channel, float volume) override {
        if (channel >= 0 && channel < static_cast<int>(log_.size())) {
            log_[static_cast<std::size_t>(channel)].volume = volume;
        }
    }
    void SetPaused(bool) override {}

private:
    std::vector<Voice>& log_;
};

}  // namespace testing_support
