/*
 * Writes a whole sound file in one forward pass: a 44-byte header, then the samples as they lie in
 * memory. The sizes come from the sample count, so nothing is patched afterwards.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

// Writes 16-bit PCM samples (interleaved when stereo) as a WAV file.
inline void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm, int channels,
                     int rate = 44100) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    f.write("RIFF", 4);
    // Counts all that follows this field: 36 header bytes plus the samples, so 100 samples give
    // 236.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: stereo at 44100 gives 44100 * 4 = 176400.
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

}  // namespace testing_support
