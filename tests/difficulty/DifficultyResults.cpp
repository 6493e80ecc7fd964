/*
 * Carries difficulty measures from one test run to another in text files, one per level. Store
 * writes two lines, a hash of the level's JSON file and the stats; Load returns the stats only if
 * that hash still matches and the line is for the level asked. Both explain a failure through the
 * error text, while a bad range from the environment simply gives no value.
 */
#include "tests/difficulty/DifficultyResults.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"

#ifndef DIFFICULTY_RESULTS_DIR
#error "DIFFICULTY_RESULTS_DIR must be defined by the build"
#endif

namespace game {

namespace {

constexpr int kLevelCount = 200;

std::filesystem::path ResultPath(int level) {
    return std::filesystem::path(DIFFICULTY_RESULTS_DIR) / ("level_" + std::to_string(level) + ".txt");
}

// A file that cannot be opened gives an empty text, which Load then reports as a missing measure.
// Binary mode keeps the bytes as they are on disk, so the hash does not depend on line-ending
// translation.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// FNV-1a of the shipped level file, in hex.
std::string LevelFileHash(int level) {
    const auto path = std::filesystem::path(engine::Resources::DefaultAssetsRoot()) / "LevelData/Levels" /
                      (std::to_string(level) + ".json");
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : ReadText(path)) {
        h = (h ^ c) * 1099511628211ull;
    }
    std::ostringstream out;
    out << std::hex << h;
    return out.str();
}

}  // namespace

std::optional<std::pair<int, int>> DifficultyResults::RangeFromEnvironment() {
    const char* text = std::getenv("DIFFICULTY_LEVELS");
    if (text == nullptr || *text == '\0') {
        return std::pair{1, kLevelCount};
    }
    int first = 0;
    int last = 0;
    char dash = 0;
    std::istringstream in(text);
    std::string rest;
    // "12-40" reads as 12, a dash and 40. Reading rest must fail, since anything after the second
    // number makes the range invalid, as do reversed bounds.
    if (!(in >> first >> dash >> last) || dash != '-' || (in >> rest) || first < 1 || last > kLevelCount ||
        first > last) {
        return std::nullopt;
    }
    return std::pair{first, last};
}

bool DifficultyResults::Store(const testing_support::LevelStats& stats, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(DIFFICULTY_RESULTS_DIR, ec);
    if (ec) {
        error = "cannot create " + std::string(DIFFICULTY_RESULTS_DIR) + ": " + ec.message();
        return false;
    }
    std::ofstream out(ResultPath(stats.level), std::ios::binary | std::ios::trunc);
    out << LevelFileHash(stats.level) << '\n' << stats.ToLine() << '\n';
    // Closed before the check, so that an error in flushing the last bytes is reported too.
    out.close();
    if (!out) {
        error = "cannot write " + ResultPath(stats.level).string();
        return false;
    }
    return true;
}

std::optional<testing_support::LevelStats> DifficultyResults::Load(int level, std::string& error) {
    std::istringstream in(ReadText(ResultPath(level)));
    std::string hash;
    std::string line;
    if (!std::getline(in, hash) || !std::getline(in, line)) {
        error = "no measure of level " + std::to_string(level) + " in " + DIFFICULTY_RESULTS_DIR +
                ": run the difficulty ranges first";
        return std::nullopt;
    }
    if (hash != LevelFileHash(level)) {
        error = "the measure of level " + std::to_string(level) + " was taken on an older level file";
        return std::nullopt;
    }
    testing_support::LevelStats stats;
    // The level inside the line must match the one in the file name, which catches a result file
    // copied under another number.
    if (!testing_support::LevelStats::FromLine(line, stats) || stats.level != level) {
        error = "the measure of level " + std::to_string(level) + " does not read: " + line;
        return std::nullopt;
    }
    return stats;
}

}  // namespace game
