#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace levelgen::testing {

inline std::filesystem::path ProjectRoot() {
    const char* root = std::getenv("PROJECT_ROOT");
    return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parses an asset; a missing or broken file gives a discarded value, which every check then fails on.
inline nlohmann::json ReadAsset(const std::string& relative) {
    return nlohmann::json::parse(ReadText(ProjectRoot() / "assets" / relative), nullptr, false);
}

}  // namespace levelgen::testing
