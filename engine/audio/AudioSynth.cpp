/*
 * Builds float samples from a wave, a frequency sweep and an envelope, and turns them into
 * one-channel clips. Render handles a single tone; Make wraps one result, Sequence joins several
 * end to end, and Chord adds them sample by sample. Render keeps its samples in [-1, 1], while the
 * sum in Chord may go beyond and is clamped by AudioClip::FromFloats.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Works out the level at time, in seconds. With the default tone, 0.035 s is halfway through the
// decay and gives 0.85; at 0.175 s half of the release is left, so the sustain of 0.7 becomes
// 0.35.
float Envelope(const AudioSynth::Tone& t, float time) {
    const float total = std::max(0.f, t.seconds);
    float level = t.sustain;
    if (t.attack > 0.f && time < t.attack) {
        level = time / t.attack;
    } else if (t.decay > 0.f && time < t.attack + t.decay) {
        level = 1.f + (t.sustain - 1.f) * ((time - t.attack) / t.decay);
    }
    // Release scales whatever level was reached, so a tone too short to finish its attack or decay
    // still fades out.
    const float left = total - time;
    if (t.release > 0.f && left < t.release) {
        level *= std::max(0.f, left / t.release);
    }
    return level;
}

}  // namespace

std::vector<float> AudioSynth::Render(const Tone& tone, int sampleRate) {
    const int rate = sampleRate > 0 ? sampleRate : kSampleRate;
    const int count = static_cast<int>(std::max(0.f, tone.seconds) * static_cast<float>(rate));
    std::vector<float> out(static_cast<std::size_t>(count));
    double phase = 0.0;  // in cycles
    // The shifts and xors below would keep a zero state at zero forever, so seed 0 is replaced by
    // 1.
    std::uint32_t noise = tone.seed ? tone.seed : 1u;
    for (int i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / static_cast<float>(rate);
        // Runs from 0 at the first sample to 1 at the last, so the sweep ends on endHz; a single
        // sample would divide by zero and stays at 0.
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
        const double hz = tone.startHz + (tone.endHz - tone.startHz) * k;
        // Adding up small steps keeps the wave continuous while the frequency changes. 440 Hz at
        // 22050 samples a second adds about 0.02 cycles; only the fraction is kept, so precision
        // holds on long tones.
        phase += hz / rate;
        phase -= std::floor(phase);
        float v = 0.f;
        switch (tone.wave) {
            case Wave::Sine:
                v = static_cast<float>(std::sin(phase * 2.0 * std::numbers::pi));
                break;
            case Wave::Square:
                v = phase < 0.5 ? 1.f : -1.f;
                break;
            case Wave::Triangle:
                v = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
                break;
            case Wave::Saw:
                v = static_cast<float>(2.0 * phase - 1.0);
                break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit value onto -1 to 1; 2147483648 lands on 0.
                v = static_cast<float>(noise) / 2147483648.f - 1.f;
                break;
        }
        out[static_cast<std::size_t>(i)] = std::clamp(v * Envelope(tone, time) * tone.volume, -1.f, 1.f);
    }
    return out;
}

std::shared_ptr<AudioClip> AudioSynth::Make(std::string name, const Tone& tone, int sampleRate) {
    return AudioClip::FromFloats(std::move(name), Render(tone, sampleRate), sampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::Sequence(std::string name, const std::vector<Tone>& tones,
                                                int sampleRate) {
    std::vector<float> all;
    for (const Tone& t : tones) {
        const auto part = Render(t, sampleRate);
        all.insert(all.end(), part.begin(), part.end());
    }
    return AudioClip::FromFloats(std::move(name), all, sampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::Chord(std::string name, const std::vector<Tone>& tones,
                                             int sampleRate) {
    std::vector<float> all;
    for (const Tone& t : tones) {
        const auto part = Render(t, sampleRate);
        if (part.size() > all.size()) {
            // The new part is silence, so shorter tones simply end early and the chord lasts as
            // long as its longest tone.
            all.resize(part.size(), 0.f);
        }
        for (std::size_t i = 0; i < part.size(); ++i) {
            all[i] += part[i];
        }
    }
    return AudioClip::FromFloats(std::move(name), all, sampleRate);
}

}  // namespace engine
