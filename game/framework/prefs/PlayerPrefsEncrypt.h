#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The counters' view of the stored preferences: every value is kept as a text entry. Encryption is
// off, so keys and values reach the preferences unchanged. A text that does not parse reads as the
// type's zero (0, 0.0, false), never as the default and never as an exception: players can edit the
// preferences file on the desktop.
class PlayerPrefsEncrypt {
public:
    static constexpr bool isEncrypt = false;

    static void SetString(std::string_view key, std::string_view val);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int val);
    static void SetUInt(std::string_view key, uint32_t val);
    static void SetLong(std::string_view key, int64_t val);
    static void SetULong(std::string_view key, uint64_t val);
    static void SetFloat(std::string_view key, float val);
    static void SetBool(std::string_view key, bool val);  // "True" / "False"
    static int GetInt(std::string_view key, int defaultValue = 0);
    static uint32_t GetUInt(std::string_view key, uint32_t defaultValue = 0);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    static std::string GetHash(std::string_view key) { return std::string(key); }
    static std::string Encrypt(std::string_view text) { return std::string(text); }
    static std::string Decrypt(std::string_view text) { return std::string(text); }
};

}  // namespace game
