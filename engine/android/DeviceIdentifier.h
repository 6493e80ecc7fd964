#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The platform's unique device identifier on the desktop: a random id made once and kept in the data
// folder, so it stays the same across runs and differs between data folders.
class DeviceIdentifier {
public:
    static constexpr const char* kFileName = "device_id";

    // Reads the stored id, or makes and stores a new one when it is missing or not a plain id. When it
    // cannot be stored the new id is still returned (it then lasts for this run only).
    static std::string Get(const std::filesystem::path& dataFolder);
};

}  // namespace engine
