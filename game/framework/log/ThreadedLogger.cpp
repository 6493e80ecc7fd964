#include "game/framework/log/ThreadedLogger.h"

#include <exception>

#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "game/framework/log/LogConsole.h"

namespace game {

ThreadedLogger::ThreadedLogger(const std::filesystem::path& dataFolder, int autoSaveIntervalMs) {
    if (autoSaveIntervalMs >= 1) {
        _autoSaveInterval = autoSaveIntervalMs;
    }
    LogAppender.reserve(6000);
    _writer = std::make_unique<LogFileWriter>(dataFolder);
    _isRunning = true;
    _writeThread = std::thread([this] { ClearBuffer(); });
}

ThreadedLogger::~ThreadedLogger() { Join(); }

std::string_view ThreadedLogger::FastString(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return WARNING;
        case LogLevel::Log:
            return LOG;
        case LogLevel::Exception:
            return EXCEPTION;
        default:
            return ERROR;
    }
}

void ThreadedLogger::AppendTime() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const std::int64_t second = now.Ticks() / engine::TimeSpan::kTicksPerSecond;
    if (second != cachedSecond_) {
        cachedTime_ = now.ToString("dd-MM-yyyy | HH:mm:ss");
        cachedSecond_ = second;
    }
    LogAppender += cachedTime_;
    const int ms = now.Millisecond();
    const char digits[4] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                            static_cast<char>('0' + ms % 10)};
    LogAppender.append(digits, 4);
}

void ThreadedLogger::Log(std::string_view message, std::span<const engine::FormatArg> arguments, LogLevel level) {
    std::unique_lock<std::mutex> guard(_lock);
    if (!_isRunning) {
        return;
    }
    LogAppender.clear();
    AppendTime();
    LogAppender += " | ";
    LogAppender += FastString(level);
    LogAppender += " | ";
    if (arguments.empty()) {
        LogAppender += message;
    } else {
        const std::size_t mark = LogAppender.size();
        try {
            LogAppender += engine::FormatList(message, arguments);
        } catch (const engine::FormatError&) {
            LogAppender.resize(mark);
            LogAppender += "CANT PARSE FORMAT: ";
            LogAppender += message;
        }
    }
    _currentMessages.push_back(LogAppender);
    ++queued_;
    if (_currentMessages.size() >= MaxEntryCount && !wake_) {
        wake_ = true;
        guard.unlock();
        wakeWriter_.notify_one();
    }
}

void ThreadedLogger::EnableNativeLogs() {
    std::lock_guard<std::mutex> guard(_lock);
    // The desktop platform raises no console-message event of its own; engine errors reach the log
    // through EngineErrorReporter instead. The flag keeps the once-only rule.
    CallbackesRegistered = true;
}

void ThreadedLogger::HandleNativeLogMessages(std::string_view message, std::string_view stackTrace, LogLevel level) {
    if (level == LogLevel::Log) {
        return;
    }
    std::string text(message);
    if (!stackTrace.empty()) {
        text += "\n";
        text += stackTrace;
    }
    LogLevel mapped = LogLevel::Log;
    switch (level) {
        case LogLevel::Error:
            mapped = LogLevel::Error;
            break;
        case LogLevel::Warning:
            mapped = LogLevel::Warning;
            break;
        case LogLevel::Exception:
            mapped = LogLevel::Exception;
            break;
        default:
            mapped = LogLevel::Log;
            break;
    }
    Log(text, {}, mapped);
}

void ThreadedLogger::ClearBuffer() {
    for (;;) {
        bool last = false;
        {
            std::unique_lock<std::mutex> guard(_lock);
            wakeWriter_.wait_for(guard, std::chrono::milliseconds(_autoSaveInterval.load()),
                                 [this] { return wake_ || !_isRunning; });
            wake_ = false;
            _currentMessages.swap(_messagesBeingWritten);
            // Once stopped no line is accepted any more, so this batch holds every line left.
            last = !_isRunning;
        }
        try {
            for (const std::string& line : _messagesBeingWritten) {
                _writer->Write(line);
            }
        } catch (...) {
            // The rest of this batch is lost; the next batch tries again.
        }
        {
            std::lock_guard<std::mutex> guard(_lock);
            written_ += _messagesBeingWritten.size();
        }
        _messagesBeingWritten.clear();
        batchDone_.notify_all();
        if (last) {
            break;
        }
    }
    try {
        _writer->Dispose();
    } catch (const std::exception& e) {
        LogConsole::Warning(std::string("Clear platform: ") + e.what());
    }
}

void ThreadedLogger::Terminate() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _isRunning = false;
    }
    wakeWriter_.notify_one();
}

void ThreadedLogger::Join() {
    Terminate();
    if (_writeThread.joinable() && _writeThread.get_id() != std::this_thread::get_id()) {
        _writeThread.join();
    }
}

void ThreadedLogger::SetAutoSaveInterval(int interval_ms) {
    if (interval_ms >= 1) {
        _autoSaveInterval = interval_ms;
    }
}

void ThreadedLogger::DeleteLogFile() {
    Join();
    _writer->Delete();
}

void ThreadedLogger::Flush() {
    std::unique_lock<std::mutex> guard(_lock);
    const std::uint64_t target = queued_;
    if (written_ >= target) {
        return;
    }
    wake_ = true;
    wakeWriter_.notify_one();
    batchDone_.wait(guard, [&] { return written_ >= target; });
}

std::uint64_t ThreadedLogger::WrittenCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return written_;
}

std::size_t ThreadedLogger::PendingCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _currentMessages.size();
}

bool ThreadedLogger::WaitForWritten(std::uint64_t total, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> guard(_lock);
    return batchDone_.wait_for(guard, timeout, [&] { return written_ >= total; });
}

}  // namespace game
