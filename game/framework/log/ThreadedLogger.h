#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/text/FormatArg.h"
#include "game/framework/log/LogFileWriter.h"
#include "game/framework/log/LogLevel.h"

namespace game {

// Builds log lines on the calling thread and has its own writer thread put them in the file, in
// batches: every _autoSaveInterval milliseconds, or at once when MaxEntryCount lines wait. A logging
// thread only formats under the lock and appends to a list; it never waits for the disk.
class ThreadedLogger {
public:
    static constexpr std::size_t MaxEntryCount = 100;
    static constexpr std::string_view LOG = "Log";
    static constexpr std::string_view WARNING = "Warning";
    static constexpr std::string_view EXCEPTION = "Exception";
    static constexpr std::string_view ERROR = "Error";

    explicit ThreadedLogger(const std::filesystem::path& dataFolder, int autoSaveIntervalMs = 1000);
    // Stops the writer, which writes the batch it holds, and waits for it.
    ~ThreadedLogger();
    ThreadedLogger(const ThreadedLogger&) = delete;
    ThreadedLogger& operator=(const ThreadedLogger&) = delete;

    // Adds one line: UTC time "dd-MM-yyyy | HH:mm:ss.fff", " | ", the level word, " | ", then the message
    // formatted with the arguments (when there are any). A message that cannot be formatted is written
    // as "CANT PARSE FORMAT: " and the message. Lines logged after the writer stopped are dropped.
    void Log(std::string_view message, std::span<const engine::FormatArg> arguments, LogLevel level);

    // Messages the platform raises on any thread; level Log is ignored.
    void EnableNativeLogs();
    void HandleNativeLogMessages(std::string_view message, std::string_view stackTrace, LogLevel level);

    // Ends the writer loop after its current wait (which it cuts short) and last batch.
    void Terminate();
    // Terminate, then wait for the writer thread to end.
    void Join();
    // The writer's longest wait from its next wait on; values below 1 are ignored.
    void SetAutoSaveInterval(int interval_ms);
    // Stops the writer, then deletes the log file and the archive.
    void DeleteLogFile();

    // Wakes the writer and waits until every line logged before the call has been handled (written, or
    // lost to a write error). Returns at once once the writer has ended.
    void Flush();
    // Lines handled by the writer so far, and lines waiting.
    std::uint64_t WrittenCount() const;
    std::size_t PendingCount() const;
    // Waits until at least total lines have been handled; false on time-out.
    bool WaitForWritten(std::uint64_t total, std::chrono::milliseconds timeout) const;
    bool IsRunning() const { return _isRunning.load(); }

    LogFileWriter& Writer() { return *_writer; }

    static std::string_view FastString(LogLevel level);

private:
    void ClearBuffer();
    void AppendTime(std::string& line);
    std::string& NextSlot();

    mutable std::mutex _lock;
    std::condition_variable wakeWriter_;
    mutable std::condition_variable batchDone_;
    // Finished lines waiting: the first currentCount_ slots (the rest are spare capacity).
    std::vector<std::string> _currentMessages;
    std::size_t currentCount_ = 0;
    std::atomic<bool> _isRunning{false};
    // The batch being written; swapped with _currentMessages.
    std::vector<std::string> _messagesBeingWritten;
    std::atomic<int> _autoSaveInterval{1000};
    bool CallbackesRegistered = false;
    // What the console's log-message handler reaches; emptied when the logger goes.
    struct NativeTarget {
        std::mutex lock;
        ThreadedLogger* logger = nullptr;
    };
    std::shared_ptr<NativeTarget> _nativeTarget = MakeNativeTarget(this);
    std::shared_ptr<void> _nativeSubscription;
    static std::shared_ptr<NativeTarget> MakeNativeTarget(ThreadedLogger* logger) {
        auto target = std::make_shared<NativeTarget>();
        target->logger = logger;
        return target;
    }
    std::unique_ptr<LogFileWriter> _writer;
    bool wake_ = false;
    std::uint64_t queued_ = 0;   // lines added so far
    std::uint64_t written_ = 0;  // lines the writer has handled
    std::int64_t cachedSecond_ = -1;
    std::string cachedTime_;  // "dd-MM-yyyy | HH:mm:ss" of cachedSecond_
    std::thread _writeThread;
};

}  // namespace game
