#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound held in memory as 16-bit PCM (interleaved when it has two channels). Made from a WAV or
// OGG file or from samples (the synthesised sounds). Shared by the sources that play it. A deferred
// clip makes its samples when they are first needed (its length too, unless it was given), so a
// synthesised sound costs nothing until it is played.
class AudioClip {
public:
    using Maker = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip from float samples in [-1, 1] (clamped).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                                 int frequency, int channels = 1);
    // Samples made by make on first need. A known frame count (>= 0) answers length() without making
    // them; the samples made are then cut or padded with silence to that count.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int frequency, int channels, Maker make,
                                               int knownFrames = -1);
    // WAV always; OGG only with an open sound device (the decoder lives in the mixer). Null and an
    // error message on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int sampleFrames() const;
    // Seconds.
    float length() const;
    const std::vector<std::int16_t>& samples() const {
        Realize();
        return samples_;
    }
    // False while a deferred clip has not made its samples.
    bool made() const { return !make_; }

    // The mixer's copy in the device format, made on first play with an open device.
    Mix_Chunk* DeviceChunk(int deviceFrequency, std::uint16_t deviceFormat, int deviceChannels);

private:
    void Realize() const;

    std::string name_;
    // Mutable so that reading a deferred clip's samples makes them.
    mutable std::vector<std::int16_t> samples_;
    mutable Maker make_;
    int knownFrames_ = -1;
    int frequency_;
    int channels_;
    std::vector<std::uint8_t> deviceData_;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
