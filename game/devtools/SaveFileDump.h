#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/serial/Json.h"
#include "engine/serial/Value.h"

namespace game {

// The two save files as readable JSON for a developer: the framework store and the main save file,
// each an indented file under "SaveDump" in the data folder. Shared objects are written once and a
// loop back to an object being written is left out; credentials are never written.
class SaveFileDump {
public:
    static constexpr const char* kFolder = "SaveDump";
    static constexpr const char* kRedacted = "(redacted)";
    static constexpr int kMaxDepth = 64;

    // Writes both files below dataFolder; false, with the reason in error, when a file cannot be written.
    static bool Write(const std::filesystem::path& dataFolder, std::string& error);
    static engine::Json ToJson(const engine::nrbf::Value& value);
    // Whether a key or field of that name holds a credential (a token, a password, a secret).
    static bool IsCredential(std::string_view name);
};

}  // namespace game
