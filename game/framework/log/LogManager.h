#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"
#include "game/framework/log/LogLevel.h"
#include "game/framework/log/ThreadedLogger.h"

namespace game {

// The static logging front. Each call passes a tag (LogTags), a message template with "{0}" items and
// its arguments. Lines go to the rolling file through the ThreadedLogger, or to the console when
// LogToConsole is on. Any thread may log; nothing here throws into the caller.
class LogManager {
public:
    static constexpr std::string_view LAST_LOG_FILE = "last_log_file";
    static constexpr std::string_view LAST_SEND_LOG_FILE_TIME = "last_send_log_file_time";
    // Templates longer than this are cut (in UTF-16 units, whole characters) before formatting.
    static constexpr std::size_t kMaxTemplateLength = 5000;

    // When false, logging does nothing.
    static inline std::atomic<bool> Enabled{true};

    template <typename... Args>
    static void Debug(std::string_view tag, std::string_view message, const Args&... arguments) {
        Tagged(tag, message, LogLevel::Log, arguments...);
    }
    template <typename... Args>
    static void Warning(std::string_view tag, std::string_view message, const Args&... arguments) {
        Tagged(tag, message, LogLevel::Warning, arguments...);
    }
    template <typename... Args>
    static void Error(std::string_view tag, std::string_view message, const Args&... arguments) {
        Tagged(tag, message, LogLevel::Error, arguments...);
    }
    static void Log(std::string_view message, std::span<const engine::FormatArg> arguments, LogLevel level);

    using SendMailComplete = std::function<void(bool status)>;
    // Mails the log file and its archive (redacted) at most once per clock hour of local time unless
    // frequentSend; the callback hears the result on the main thread. Refused at once (false) while
    // logging is off or too soon after the last mailing. Main thread.
    static void SendMailAsync(const std::string& title, const std::string& content,
                              SendMailComplete sendMailComplete, bool frequentSend);
    using CompressComplete = std::function<void(bool status, const std::string& pathToZippedFile)>;
    // The compress step (offered, unused): false at once without logging; see LogFileWriter::CompressAll.
    static void CompressAsync(CompressComplete compressComplete);
    // The local hour of the last mailing, "yyyy-MM-dd-HH"; setting none forgets it.
    static std::string LastSendLogFileTime();
    static void LastSendLogFileTime(const std::optional<std::string>& hour);

    // Makes the instance if there is none: a "[ LOG MANAGER ]" object that stops the writer at quit
    // (when called on the main thread with an engine running), the file logger, and its banner.
    static void Init();
    // Stops the writer thread of the instance, which writes what it holds, and waits for it.
    static void Quit();
    // Deletes the log file and the archive and starts a new instance.
    static void Reset();
    static void EnableNativeLogs();
    static void SetAutoSaveInterval(int interval_ms);
    static std::string FormatMessage(std::string_view message, std::span<const engine::FormatArg> arguments);
    static void Assert(bool, std::string_view) {}

    static bool LogToConsole() { return logToConsole_.load(std::memory_order_relaxed); }
    static void SetLogToConsole(bool value) { logToConsole_.store(value, std::memory_order_relaxed); }

    // The persistent data folder the log file lives in; set by the app before the first line. While
    // none is set, lines go to the console.
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path DataFolder();

    // Waits until every line logged so far is in the file.
    static void Flush();
    // Quit, then forget the instance: the next line makes a new one (on the data folder of then).
    static void Shutdown();
    // The file logger of the instance, or null.
    static ThreadedLogger* Logger();

    struct Key {
    private:
        friend class LogManager;
        Key() = default;
    };
    // Made by Init only.
    LogManager(Key, const std::filesystem::path& dataFolder);
    ~LogManager();

private:
    template <typename... Args>
    static void Tagged(std::string_view tag, std::string_view message, LogLevel level,
                       const Args&... arguments) {
        if (!Enabled.load(std::memory_order_relaxed)) {
            return;
        }
        if constexpr (sizeof...(Args) == 0) {
            LogTagged(tag, message, {}, level);
        } else {
            const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(arguments)...};
            LogTagged(tag, message, list, level);
        }
    }
    static void LogTagged(std::string_view tag, std::string_view message,
                          std::span<const engine::FormatArg> arguments, LogLevel level);
    static LogManager* Instance();

    std::unique_ptr<ThreadedLogger> _logger;

    static inline std::atomic<bool> logToConsole_{false};
};

}  // namespace game
