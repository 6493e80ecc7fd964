/*
 * Turns level records into JSON text and writes one numbered file per level. WriteAll takes the
 * levels in order, builds each one's whole text in memory and then writes it, stopping at the
 * first failure with the earlier files left in place. The layout is put together by hand; the JSON
 * library only quotes strings.
 */
#include "tools/levelgen/core/LevelWriter.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace levelgen {

namespace {

// dump() adds the surrounding quotes and the escapes, and throws when the text is not valid UTF-8.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// The value goes in as it is, so strings must pass through Quoted first. JSON allows no trailing
// comma, hence last for the closing member.
void Member(std::string& out, const char* name, const std::string& value, bool last = false) {
    out += "  \"";
    out += name;
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string LevelWriter::Serialize(const LevelRecord& level) {
    std::string out;
    out.reserve(64 + level.tiles.size() * 64);
    out += "{\n";
    Member(out, "key", Quoted(level.key));
    Member(out, "author", Quoted(level.author));
    Member(out, "index", std::to_string(level.index));
    out += "  \"tiles\": [\n";
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const LevelTile& t = level.tiles[i];
        out += "    {\"type\": " + std::to_string(t.type) + ", \"life\": " + std::to_string(t.life) +
               ", \"moveRange\": " + std::to_string(t.moveRange) +
               ", \"rotDir\": " + std::to_string(t.rotDir) + ", \"extra\": " + Quoted(t.extra) + "}";
        // With three tiles, i = 0 and 1 get a comma and i = 2 does not.
        out += i + 1 < level.tiles.size() ? ",\n" : "\n";
    }
    out += "  ],\n";
    Member(out, "height", std::to_string(level.height));
    Member(out, "width", std::to_string(level.width));
    Member(out, "reward", std::to_string(level.reward));
    Member(out, "ballCount", std::to_string(level.ballCount));
    Member(out, "star1", std::to_string(level.star1));
    Member(out, "star2", std::to_string(level.star2));
    Member(out, "star3", std::to_string(level.star3));
    Member(out, "levelType", std::to_string(level.levelType), true);
    out += "}\n";
    return out;
}

bool LevelWriter::WriteAll(const LevelGenerator& generator, const std::filesystem::path& dir,
                           std::string& error) {
    // With an error code the call reports failure through ec instead of throwing; a directory that
    // already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    for (int n = 1; n <= LevelGenerator::kLevelCount; ++n) {
        const std::string text = Serialize(generator.Generate(n));
        const std::filesystem::path path = dir / FileName(n);
        // Binary mode keeps "\n" from turning into "\r\n" on Windows.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so the check below also catches a late write error, as well
        // as a failed open.
        file.close();
        if (!file) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace levelgen
