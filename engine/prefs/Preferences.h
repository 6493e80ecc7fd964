#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/IoResult.h"
#include "engine/prefs/PrefsStatus.h"

namespace engine {

// Stored preferences: ints, floats and strings by key, kept in one JSON file and written
// atomically by Save. A key holds one type at a time; reading it as another type gives the
// default. Thread safe.
class Preferences {
public:
    // Loads `file` at once. A missing file gives empty preferences. An unreadable or corrupt file
    // gives empty preferences too, after being moved aside as "<name>.corrupt-<time>"; the reason
    // goes to `warn` and LoadStatus().
    explicit Preferences(std::filesystem::path file, PrefsWarningSink warn = {});
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every preference to the file (atomically). Changes stay pending after a failure.
    io::IoResult Save();
    bool IsDirty() const;

    const PrefsStatus& LoadStatus() const { return loadStatus_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();

    std::filesystem::path file_;
    PrefsWarningSink warn_;
    PrefsStatus loadStatus_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    uint64_t changes_ = 0;       // bumped by every change
    uint64_t savedChanges_ = 0;  // the value of changes_ that the file holds
};

}  // namespace engine
