#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
class SecretStore;
}  // namespace engine

namespace game {

// The app's one set of stored preferences ("prefs.json" in the data folder) and its protected storage
// for secrets, reached statically as the game's services expect. Until Open, reads give the defaults
// and writes are dropped (logged once). Thread safe.
class StoredPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Loads the preferences of dataFolder; a corrupt file is set aside and the reason logged.
    static void Open(const std::filesystem::path& dataFolder);
    static void Close();
    static bool IsOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every preference and every protected value.
    static void DeleteAll();
    // Writes the preferences to disk; a failure is logged and the changes stay pending.
    static bool Save();
    // After a wipe that ends the run: Save and SetProtected write nothing until the next Open, so a late
    // reply cannot bring a deleted value back to the disk.
    static void Seal();
    static bool IsSealed();

    // Protected values (credentials): kept encrypted, never in the preferences file.
    static std::optional<std::string> GetProtected(std::string_view key);
    static void SetProtected(std::string_view key, std::string_view value);
    static void DeleteProtected(std::string_view key);

    // For tests and start-up checks; null until Open.
    static engine::Preferences* Preferences();
    static engine::SecretStore* SecretStorage();
};

}  // namespace game
