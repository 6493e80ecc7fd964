/*
 * Keeps a log of calls as JSON lines. Append builds one object and writes it as one line under the
 * mutex; the static Read functions parse a file back without needing an instance or its lock.
 */
#include "engine/android/PluginRecords.h"

#include <cstdio>
#include <fstream>

#include "engine/serial/Json.h"

namespace engine {

PluginRecords::PluginRecords(std::filesystem::path file) : file_(std::move(file)) {}

void PluginRecords::Append(const std::string& call, nlohmann::json fields) {
    nlohmann::json record = nlohmann::json::object();
    record["call"] = call;
    // Fields are copied after "call", so a field with that same key replaces it.
    for (auto& [key, value] : fields.items()) {
        record[key] = std::move(value);
    }
    // Invalid UTF-8 in a game text must not lose the record.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    // Opened anew for each record and closed on return. dump escapes line breaks inside strings,
    // so a record stays on one line.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;
        std::fprintf(stderr, "plug-in stand-in: cannot write %s\n", file_.string().c_str());
    }
}

std::vector<nlohmann::json> PluginRecords::Read(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A missing file yields no lines and so an empty result.
    while (std::getline(in, line)) {
        auto parsed = ParseJson(line);
        if (parsed && parsed->is_object()) {
            out.push_back(std::move(*parsed));
        }
    }
    return out;
}

std::vector<nlohmann::json> PluginRecords::Read(const std::filesystem::path& file, const std::string& call) {
    std::vector<nlohmann::json> out;
    for (auto& record : Read(file)) {
        if (record.value("call", "") == call) {
            out.push_back(std::move(record));
        }
    }
    return out;
}

}  // namespace engine
