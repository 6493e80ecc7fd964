/*
 * Holds a sound as 16-bit mono or stereo samples and prepares it for the mixer. Samples are given
 * directly, converted from floats, decoded by Load, or made by a function that Deferred stores and
 * Realize runs when they are first needed. DeviceChunk converts them to the device's format once
 * and keeps the result. The samples stay in the clip's own rate and channel count, while
 * deviceData_ holds the converted copy that chunk_ points into.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

void SetError(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
}

// Only the string is lowered, so the suffix must be given in lower case.
bool EndsWith(std::string s, const char* suffix) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Converts a buffer of any SDL format to 16-bit samples, keeping rate and channel count.
bool ToS16(const Uint8* data, Uint32 length, const SDL_AudioSpec& spec, std::vector<std::int16_t>& out,
           std::string* error) {
    SDL_AudioCVT cvt;
    // Rate and channel count are the same on both sides, so only the sample format can change.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) < 0) {
        SetError(error, std::string("unsupported sample format: ") + SDL_GetError());
        return false;
    }
    // SDL converts in place, so the buffer must have room for the largest stage: 1000 bytes of
    // 8-bit sound need at least 2000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SetError(error, std::string("sample conversion failed: ") + SDL_GetError());
        return false;
    }
    // len_cvt is filled in by the conversion, so when none was needed the input length counts.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.resize(static_cast<std::size_t>(bytes) / 2);
    std::memcpy(out.data(), buffer.data(), out.size() * 2);
    return true;
}

}  // namespace

// Unusable settings are replaced rather than refused: a rate of 0 or less becomes 44100, and a
// channel count other than 2 becomes mono.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels == 2 ? 2 : 1) {
    // Cuts an incomplete last frame: 7 stereo samples become 6.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

// The body runs before the members are destroyed, so deviceData_ still exists while the chunk that
// points into it is freed.
AudioClip::~AudioClip() {
    if (chunk_) {
        // Halts any channel still playing it; the sample buffer is ours.
        Mix_FreeChunk(chunk_);
    }
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples,
                                                 int frequency, int channels) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float v = std::clamp(samples[i], -1.f, 1.f);
        // After the clamp, 1 maps to 32767 and -1 to -32767. A factor of 32768 would push a full
        // positive sample out of the 16-bit range.
        pcm[i] = static_cast<std::int16_t>(v * 32767.f);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frequency, int channels, Maker make,
                                               int knownFrames) {
    auto clip =
        std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{}, frequency, channels);
    clip->make_ = std::move(make);
    // A negative count means the length is unknown until the samples are made. Without a maker the
    // count is ignored and the clip is simply empty.
    clip->knownFrames_ = clip->make_ ? knownFrames : -1;
    return clip;
}

void AudioClip::Realize() const {
    if (!make_) {
        return;
    }
    // Taken out and cleared before it runs, so the maker is used once and a call to Realize from
    // inside it returns at once.
    Maker make = std::move(make_);
    make_ = nullptr;
    samples_ = make();
    const std::size_t channels = static_cast<std::size_t>(channels_);
    if (knownFrames_ >= 0) {
        // Pads with silence or cuts to the promised length, so sampleFrames gives the same answer
        // before and after. 100 known frames in stereo make 200 samples.
        samples_.resize(static_cast<std::size_t>(knownFrames_) * channels, 0);
    }
    samples_.resize(samples_.size() - samples_.size() % channels);
}

int AudioClip::sampleFrames() const {
    // Answers without making the samples when the length was given; otherwise asking for it runs
    // the maker.
    if (make_ && knownFrames_ >= 0) {
        return knownFrames_;
    }
    Realize();
    return static_cast<int>(samples_.size()) / channels_;
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(sampleFrames()) / static_cast<float>(frequency_) : 0.f;
}

// WAV files are read by SDL and need no sound device. Other files go through SDL_mixer, which
// decodes to the format of the opened device, so those clips take the device's rate and channel
// count instead of the file's.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    const std::string name = std::filesystem::path(path).stem().string();
    if (EndsWith(path, ".wav")) {
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
            SetError(error, "cannot load \"" + path + "\": " + SDL_GetError());
            return nullptr;
        }
        std::vector<std::int16_t> pcm;
        const bool ok = ToS16(data, length, spec, pcm, error);
        // Freed before the result is tested, so a failed conversion does not leak it.
        SDL_FreeWAV(data);
        if (!ok) {
            return nullptr;
        }
        if (spec.channels > 2) {
            SetError(error, "\"" + path + "\" has more than two channels");
            return nullptr;
        }
        return std::make_shared<AudioClip>(name, std::move(pcm), spec.freq, spec.channels);
    }
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) {
        SetError(error, "cannot decode \"" + path + "\" without a sound device");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        SetError(error, "cannot load \"" + path + "\": " + Mix_GetError());
        return nullptr;
    }
    SDL_AudioSpec spec{};
    spec.freq = freq;
    spec.format = format;
    spec.channels = static_cast<Uint8>(channels);
    std::vector<std::int16_t> pcm;
    // With more than two channels ToS16 is skipped and has set no error, which is why the failure
    // branch reports that case itself.
    const bool ok = channels <= 2 && ToS16(chunk->abuf, chunk->alen, spec, pcm, error);
    Mix_FreeChunk(chunk);
    if (!ok) {
        if (channels > 2) {
            SetError(error, "the sound device has more than two channels");
        }
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(pcm), freq, channels);
}

// The first successful call fixes the format: later calls return the same chunk whatever device
// settings they pass. Null means there are no samples or the conversion failed, and nothing is
// kept, so the next call tries again.
Mix_Chunk* AudioClip::DeviceChunk(int deviceFrequency, std::uint16_t deviceFormat, int deviceChannels) {
    if (chunk_) {
        return chunk_;
    }
    Realize();
    if (samples_.empty()) {
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels_), frequency_, deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceFrequency) < 0) {
        return nullptr;
    }
    const std::size_t bytes = samples_.size() * 2;
    deviceData_.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(deviceData_.data(), samples_.data(), bytes);
    cvt.buf = deviceData_.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        deviceData_.clear();
        return nullptr;
    }
    deviceData_.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // SDL_mixer does not copy this buffer, so deviceData_ must not be resized or replaced while
    // the chunk exists.
    chunk_ = Mix_QuickLoad_RAW(deviceData_.data(), static_cast<Uint32>(deviceData_.size()));
    return chunk_;
}

}  // namespace engine
