/*
 * Merges flat JSON settings into one static map of strings and answers lookups from it. Load and
 * Set write the map and Get reads it without a lock, so writes must not overlap lookups on another
 * thread. A later write to a key replaces the earlier one.
 */
#include "game/framework/settings/BuildSettings.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "engine/serial/Json.h"

namespace game {

bool BuildSettings::ReadLayer(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    const auto json = engine::ParseJson(text.str(), &parseError);
    if (!json || !json->is_object()) {
        error += "settings file " + file.string() + " is not a JSON object" +
                 (json ? std::string() : " (" + parseError + ")") + "; ";
        return false;
    }
    for (const auto& [key, value] : json->items()) {
        // Non-string values are kept as JSON text: 3000 becomes "3000", true becomes "true".
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return true;
}

bool BuildSettings::Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& overrideFile,
                         std::string& error) {
    // Both reads finish before the results are combined; joining the calls with && would skip the
    // overrides after broken defaults.
    const bool a = ReadLayer(defaultsFile, error);
    const bool b = ReadLayer(overrideFile, error);
    return a && b;
}

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) {
    std::string env = "KORVANE_";
    for (char c : key) {
        // "smtpHost" gives KORVANE_SMTPHOST; the cast keeps negative chars out of toupper, where
        // they are undefined.
        env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A variable set to empty text still wins over the map and fallback.
    if (const char* v = std::getenv(env.c_str())) {
        return v;
    }
    auto it = values.find(key);
    return it == values.end() ? std::string(fallback) : it->second;
}

void BuildSettings::Set(std::string key, std::string value) {
    values[std::move(key)] = std::move(value);
}

void BuildSettings::Clear() {
    values.clear();
}

namespace {
const bool registered =
    engine::StaticReset::Register(ResetLayer::Framework, "BuildSettings", [] { BuildSettings::Clear(); });
}  // namespace

}  // namespace game
