/*
 * Keeps typed values as text in StoredPrefs and parses them on the way back. The numeric and bool
 * setters format the value and pass through SetString, so an entry written as one integer type can
 * be read as another if it fits. The getters ask HasKey first, because only a missing key yields
 * the caller's default; a present but unreadable text yields zero or false.
 */
#include "game/framework/prefs/PlayerPrefsEncrypt.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "game/framework/prefs/StoredPrefs.h"

namespace game {

namespace {
// The whole text as a number (blanks around it allowed), else zero.
template <typename T>
T ParseOrZero(const std::string& text) {
    // from_chars skips no blanks, so spaces and tabs are trimmed here. For a blank text both
    // positions are npos, and the return below comes before either is used.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return T{};
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading plus, so "+7" would otherwise read as zero.
    if (*begin == '+') {
        ++begin;
    }
    T value{};
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests matter: "12x" parses but stops early, and a value outside T's range, or "-1" for
    // an unsigned T, sets the error code. Each gives zero.
    return ec == std::errc() && ptr == end ? value : T{};
}

float ParseFloatOrZero(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // An end still at the start means no digits were found, and leftover characters reject the
    // text, so "1.5x" reads as 0.
    return end != text.c_str() && end != nullptr && *end == '\0' ? value : 0.f;
}

template <typename T>
T Read(std::string_view key, T defaultValue) {
    if (!StoredPrefs::HasKey(key)) {
        return defaultValue;
    }
    return ParseOrZero<T>(StoredPrefs::GetString(key));
}
}  // namespace

void PlayerPrefsEncrypt::SetString(std::string_view key, std::string_view val) {
    StoredPrefs::SetString(key, val);
}

std::string PlayerPrefsEncrypt::GetString(std::string_view key, std::string_view defaultValue) {
    // A key stored with an empty text returns that empty text, not the default.
    return StoredPrefs::HasKey(key) ? StoredPrefs::GetString(key) : std::string(defaultValue);
}

void PlayerPrefsEncrypt::SetInt(std::string_view key, int val) {
    SetString(key, std::to_string(val));
}
void PlayerPrefsEncrypt::SetUInt(std::string_view key, uint32_t val) {
    SetString(key, std::to_string(val));
}
void PlayerPrefsEncrypt::SetLong(std::string_view key, int64_t val) {
    SetString(key, std::to_string(val));
}
void PlayerPrefsEncrypt::SetULong(std::string_view key, uint64_t val) {
    SetString(key, std::to_string(val));
}
void PlayerPrefsEncrypt::SetFloat(std::string_view key, float val) {
    // std::to_string writes six decimals, so finer fractions are not kept: 0.1234567f is stored as
    // "0.123457".
    SetString(key, std::to_string(val));
}
void PlayerPrefsEncrypt::SetBool(std::string_view key, bool val) {
    SetString(key, val ? "True" : "False");
}

int PlayerPrefsEncrypt::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue);
}
uint32_t PlayerPrefsEncrypt::GetUInt(std::string_view key, uint32_t defaultValue) {
    return Read<uint32_t>(key, defaultValue);
}
int64_t PlayerPrefsEncrypt::GetLong(std::string_view key, int64_t defaultValue) {
    return Read<int64_t>(key, defaultValue);
}
uint64_t PlayerPrefsEncrypt::GetULong(std::string_view key, uint64_t defaultValue) {
    return Read<uint64_t>(key, defaultValue);
}
float PlayerPrefsEncrypt::GetFloat(std::string_view key, float defaultValue) {
    return StoredPrefs::HasKey(key) ? ParseFloatOrZero(StoredPrefs::GetString(key)) : defaultValue;
}
bool PlayerPrefsEncrypt::GetBool(std::string_view key, bool defaultValue) {
    if (!StoredPrefs::HasKey(key)) {
        return defaultValue;
    }
    const std::string text = StoredPrefs::GetString(key);
    // SetBool writes "True"; the lowercase spelling is accepted too, and other texts, "1"
    // included, read as false.
    return text == "True" || text == "true";
}

bool PlayerPrefsEncrypt::HasKey(std::string_view key) {
    return StoredPrefs::HasKey(key);
}
void PlayerPrefsEncrypt::DeleteKey(std::string_view key) {
    StoredPrefs::DeleteKey(key);
}
void PlayerPrefsEncrypt::DeleteAll() {
    StoredPrefs::DeleteAll();
}
void PlayerPrefsEncrypt::Save() {
    StoredPrefs::Save();
}

}  // namespace game
