#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the game's sounds from simple waves, so no recorded audio ships with it.
class AudioSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440.f;
        float endHz = 440.f;  // a sweep from startHz to endHz over the tone
        float seconds = 0.2f;
        // Envelope: rise to full, fall to the sustain level, hold, fade out at the end.
        float attack = 0.01f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.05f;
        float volume = 0.5f;
        std::uint32_t seed = 1;  // of the noise, so a sound is the same every run
    };

    static constexpr int kSampleRate = 22050;

    static std::vector<float> Render(const Tone& tone, int sampleRate = kSampleRate);
    static std::shared_ptr<AudioClip> Make(std::string name, const Tone& tone, int sampleRate = kSampleRate);
    // Tones one after another.
    static std::shared_ptr<AudioClip> Sequence(std::string name, const std::vector<Tone>& tones,
                                               int sampleRate = kSampleRate);
    // Tones sounding together (a chord), each at its own volume.
    static std::shared_ptr<AudioClip> Chord(std::string name, const std::vector<Tone>& tones,
                                            int sampleRate = kSampleRate);
};

}  // namespace engine
