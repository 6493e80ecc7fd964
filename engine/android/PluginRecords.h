#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The calls the desktop stand-in of the plug-in received (notifications, rating prompts, analytics
// events, advertisements, purchases), one JSON object a line, appended to a file where tests and
// developers read them. Thread safe.
class PluginRecords {
public:
    static constexpr const char* kFileName = "plugin_records.jsonl";

    explicit PluginRecords(std::filesystem::path file);

    // Appends {"call": call, ...fields}; a write failure is reported once on standard error and the
    // record kept in memory.
    void Append(const std::string& call, nlohmann::json fields = nlohmann::json::object());
    const std::filesystem::path& File() const { return file_; }

    // Every record of the file in order; lines that are no JSON object are skipped.
    static std::vector<nlohmann::json> Read(const std::filesystem::path& file);
    // The records of one call.
    static std::vector<nlohmann::json> Read(const std::filesystem::path& file, const std::string& call);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    bool reportedFailure_ = false;
};

}  // namespace engine
