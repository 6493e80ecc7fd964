/*
 * Gives an installation a lasting id: the one stored in the data folder if it is well formed,
 * otherwise a new one that is written there.
 */
#include "engine/android/DeviceIdentifier.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/crypto/Random.h"
#include "engine/io/Files.h"

namespace engine {

namespace {
bool IsPlainId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}
}  // namespace

std::string DeviceIdentifier::Get(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / kFileName;
    if (auto stored = io::ReadFileText(file)) {
        std::string text = stored.value;
        // A newline added by an editor would make 33 characters and fail the check for 32.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.pop_back();
        }
        if (IsPlainId(text)) {
            return text;
        }
    }
    std::string made = crypto::NewUuid(crypto::UuidFormat::Digits);
    // A failed write still returns the id, but the next call then makes another.
    if (auto written = io::WriteFileAtomic(file, made); !written) {
        std::fprintf(stderr, "device id: cannot store %s: %s\n", file.string().c_str(),
                     written.error.c_str());
    }
    return made;
}

}  // namespace engine
