#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound held in memory as 16-bit PCM (interleaved when it has two channels). Made from a WAV or
// OGG file or from samples (the synthesised sounds). Shared by the sources that play it.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip from float samples in [-1, 1] (clamped).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                                 int frequency, int channels = 1);
    // WAV always; OGG only with an open sound device (the decoder lives in the mixer). Null and an
    // error message on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int sampleFrames() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
    // Seconds.
    float length() const;
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // The mixer's copy in the device format, made on first play with an open device.
    Mix_Chunk* DeviceChunk(int deviceFrequency, std::uint16_t deviceFormat, int deviceChannels);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int frequency_;
    int channels_;
    std::vector<std::uint8_t> deviceData_;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
