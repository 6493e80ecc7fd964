#pragma once

#include <filesystem>
#include <string>

#include "tools/levelgen/core/LevelGenerator.h"
#include "tools/levelgen/core/LevelRecord.h"

namespace levelgen {

// Writes level files in one fixed layout: members in the order the level reader documents, one tile
// per line, integers only, "\n" line ends. The same record always gives the same bytes.
class LevelWriter {
public:
    static std::string Serialize(const LevelRecord& level);

    // "<n>.json" for n = 1..200 under dir (created when missing). Returns false and sets error on
    // the first file that cannot be written.
    static bool WriteAll(const LevelGenerator& generator, const std::filesystem::path& dir,
                         std::string& error);

    static std::string FileName(int levelNo) { return std::to_string(levelNo) + ".json"; }
};

}  // namespace levelgen
