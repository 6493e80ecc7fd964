#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Value.h"

namespace game {

// One serialised object per file, with the previous file kept as "<file>.backup". Callers hold
// DataService's write lock. Nothing here throws. The file is read through StoreFileLoader.
class SimpleFileHelper {
public:
    static constexpr const char* BACKUP_KEYWORD = ".backup";

    // Copies the current file to the backup, then replaces the file with the bytes atomically. False
    // (logged) when the file could not be written; the previous file is then untouched.
    static bool Save(const std::string& filePath, const std::vector<std::uint8_t>& snapshot);
    static bool Save(const std::string& filePath, const engine::nrbf::Value& data);
};

}  // namespace game
