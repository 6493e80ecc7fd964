#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogLevel.h"

namespace log_test {

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file line: "dd-MM-yyyy | HH:mm:ss.fff | <level> | <text>".
struct Line {
    std::string time;
    std::string level;
    std::string text;
};

inline Line Split(const std::string& line) {
    constexpr std::size_t kTime = 25;  // "dd-MM-yyyy | HH:mm:ss.fff"
    Line out;
    if (line.size() < kTime + 3) {
        out.text = line;
        return out;
    }
    out.time = line.substr(0, kTime);
    const std::size_t end = line.find(" | ", kTime + 3);
    out.level = line.substr(kTime + 3, end - kTime - 3);
    out.text = end == std::string::npos ? "" : line.substr(end + 3);
    return out;
}

// Takes the console's lines while alive.
class ConsoleCapture {
public:
    ConsoleCapture() {
        game::LogConsole::SetSink([this](game::LogLevel level, std::string_view text) {
            std::lock_guard<std::mutex> guard(lock_);
            lines_.emplace_back(level, std::string(text));
        });
    }
    ~ConsoleCapture() { game::LogConsole::SetSink({}); }
    std::vector<std::pair<game::LogLevel, std::string>> Lines() const {
        std::lock_guard<std::mutex> guard(lock_);
        return lines_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::pair<game::LogLevel, std::string>> lines_;
};

}  // namespace log_test
