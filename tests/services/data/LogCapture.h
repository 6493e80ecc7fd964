/*
 * Points the log at a temporary folder, turns on its console output and copies error-level lines
 * into a list that a test can read or clear, until the destructor takes the sink and the settings
 * away again.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Sends the log to the console and keeps the error lines, for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        game::LogManager::SetDataFolder(folder_.path());
        game::LogManager::SetLogToConsole(true);
        game::LogConsole::SetSink([this](game::LogLevel level, std::string_view text) {
            if (level != game::LogLevel::Error)
                return;
            // Guards the list against a line arriving while a test reads or clears it.
            std::lock_guard lock(mutex_);
            errors_.emplace_back(text);
        });
    }
    ~LogCapture() {
        // The sink holds this, so it is dropped before the members it writes to are destroyed.
        game::LogConsole::SetSink(nullptr);
        game::LogManager::Shutdown();
        game::LogManager::SetLogToConsole(false);
        game::LogManager::SetDataFolder({});
    }

    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        errors_.clear();
    }

private:
    TempDir folder_;
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

}  // namespace testing_support
