#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Value.h"

namespace game {

// One serialised object per file, with the previous file kept as "<file>.backup". Callers hold
// DataService's write lock. Nothing here throws.
class SimpleFileHelper {
public:
    static constexpr const char* BACKUP_KEYWORD = ".backup";

    // Copies the current file to the backup, then replaces the file with the bytes atomically. False
    // (logged) when the file could not be written; the previous file is then untouched.
    static bool Save(const std::string& filePath, const std::vector<std::uint8_t>& snapshot);
    static bool Save(const std::string& filePath, const engine::nrbf::Value& data);
    // The object in the file, falling back to the backup when asked; none when neither can be read.
    static std::optional<engine::nrbf::Value> Load(const std::string& filePath, bool tryBackup);
    static std::optional<engine::nrbf::Value> PromoteBackupFile(const std::string& filePath);
    static bool OverwriteFileWithFile(const std::string& filePathBackup, const std::string& filePath);
};

}  // namespace game
