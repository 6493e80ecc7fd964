/*
 * Turns log calls into finished text lines under one mutex and passes them in batches to a writer
 * thread. Log builds a line in a slot of _currentMessages; ClearBuffer swaps that list with
 * _messagesBeingWritten under _lock and writes to the file outside it. queued_ and written_ count
 * lines, and Flush and WaitForWritten sleep on batchDone_ until written_ has caught up. Stopping
 * clears _isRunning under _lock, after which the loop takes one last batch and disposes of the
 * file writer.
 */
#include "game/framework/log/ThreadedLogger.h"

#include <charconv>
#include <exception>
#include <type_traits>
#include <variant>

#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "game/framework/log/LogConsole.h"

namespace game {

namespace {

// The longest 64-bit value, "-9223372036854775808", takes 20 characters, so the buffer of 24 is
// enough and the error code needs no check.
template <typename T>
void AppendInteger(std::string& out, T value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, result.ptr);
}

// The common case of a log template, "{0}" items over whole numbers, texts and flags, appended
// straight into the line. False (out unchanged) for anything else: alignments, format strings, other
// argument kinds or malformed templates go through the full formatter, which also reports the errors.
bool AppendPlainFormat(std::string& out, std::string_view format, std::span<const engine::FormatArg> args) {
    // Text is appended while the template is still being parsed, so each failure cuts back to this
    // mark before returning. Doubled braces stand for one: "{{{0}}}" with 7 gives "{", then "7",
    // then "}", that is "{7}".
    const std::size_t mark = out.size();
    const std::size_t len = format.size();
    std::size_t pos = 0;
    while (pos < len) {
        std::size_t brace = pos;
        while (brace < len && format[brace] != '{' && format[brace] != '}') {
            ++brace;
        }
        out.append(format.data() + pos, brace - pos);
        pos = brace;
        if (pos == len) {
            break;
        }
        const char ch = format[pos++];
        if (ch == '}') {
            if (pos < len && format[pos] == '}') {
                ++pos;
                out += '}';
                continue;
            }
            out.resize(mark);
            return false;
        }
        if (pos < len && format[pos] == '{') {
            ++pos;
            out += '{';
            continue;
        }
        std::size_t index = 0;
        std::size_t digits = 0;
        // Six digits at most keep index at or below 999999, so it cannot overflow; a seventh digit
        // stands where '}' is expected and fails the check below. "{12}" gives 1, then 1 * 10 + 2
        // = 12, and needs at least 13 arguments.
        while (pos < len && format[pos] >= '0' && format[pos] <= '9' && digits < 6) {
            index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
            ++digits;
        }
        if (digits == 0 || pos >= len || format[pos] != '}' || index >= args.size()) {
            out.resize(mark);
            return false;
        }
        ++pos;
        const bool simple = std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // bool has to be tested before is_integral_v, which is true for it as well;
                // otherwise a flag would reach AppendInteger.
                if constexpr (std::is_same_v<T, std::string>) {
                    out += v;
                    return true;
                } else if constexpr (std::is_same_v<T, bool>) {
                    out += v ? "True" : "False";
                    return true;
                } else if constexpr (std::is_integral_v<T>) {
                    AppendInteger(out, v);
                    return true;
                } else {
                    return false;
                }
            },
            args[index].Value());
        if (!simple) {
            out.resize(mark);
            return false;
        }
    }
    return true;
}

}  // namespace

// The file writer and _isRunning must be set before the thread starts: ClearBuffer uses both, and
// a false flag would end it after its first batch.
ThreadedLogger::ThreadedLogger(const std::filesystem::path& dataFolder, int autoSaveIntervalMs) {
    if (autoSaveIntervalMs >= 1) {
        _autoSaveInterval = autoSaveIntervalMs;
    }
    _writer = std::make_unique<LogFileWriter>(dataFolder);
    _isRunning = true;
    _writeThread = std::thread([this] { ClearBuffer(); });
}

// The order matters: once the target is emptied, a late console message finds no logger, and a
// message that got in before that is still part of the last batch Join waits for.
ThreadedLogger::~ThreadedLogger() {
    _nativeSubscription.reset();
    {
        // A console line being raised on another thread finishes before the logger goes.
        std::lock_guard<std::mutex> guard(_nativeTarget->lock);
        _nativeTarget->logger = nullptr;
    }
    Join();
}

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

// The caller holds _lock, which guards the cached text. The date part is formatted again only when
// the second changes; the initial -1 forces that on the first call. The milliseconds are padded to
// three digits: 47 gives 0, 4 and 7, so ".047".
void ThreadedLogger::AppendTime(std::string& line) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const std::int64_t second = now.Ticks() / engine::TimeSpan::kTicksPerSecond;
    if (second != cachedSecond_) {
        cachedTime_ = now.ToString("dd-MM-yyyy | HH:mm:ss");
        cachedSecond_ = second;
    }
    line += cachedTime_;
    const int ms = now.Millisecond();
    const char digits[4] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                            static_cast<char>('0' + ms % 10)};
    line.append(digits, 4);
}

// Needs _lock, and the reference is good only while it is held: another call may grow the vector
// and move its strings, and the writer may swap the list away.
std::string& ThreadedLogger::NextSlot() {
    if (currentCount_ < _currentMessages.size()) {
        std::string& slot = _currentMessages[currentCount_++];
        slot.clear();
        return slot;
    }
    _currentMessages.emplace_back();
    ++currentCount_;
    _currentMessages.back().reserve(160);
    return _currentMessages.back();
}

void ThreadedLogger::Log(std::string_view message, std::span<const engine::FormatArg> arguments,
                         LogLevel level) {
    std::unique_lock<std::mutex> guard(_lock);
    // The check and the append happen under one hold of _lock, so an accepted line is in the list
    // before the writer can see the stop and take its last batch.
    if (!_isRunning) {
        return;
    }
    // The line is built in place in its slot of the waiting list: the slots come back from the writer
    // with their capacity, so a line allocates nothing once the lists have grown.
    std::string& line = NextSlot();
    AppendTime(line);
    line += " | ";
    line += FastString(level);
    line += " | ";
    // Without arguments the message is copied as it is, so braces in it are neither parsed nor
    // unescaped.
    if (arguments.empty()) {
        line += message;
    } else if (!AppendPlainFormat(line, message, arguments)) {
        const std::size_t mark = line.size();
        try {
            line += engine::FormatList(message, arguments);
        } catch (const engine::FormatError&) {
            line.resize(mark);
            line += "CANT PARSE FORMAT: ";
            line += message;
        }
    }
    ++queued_;
    // The 100th waiting line sets wake_ and notifies; later lines find it set and skip the
    // notification until the writer clears it. Unlocking first lets the woken writer take the
    // mutex at once.
    if (currentCount_ >= MaxEntryCount && !wake_) {
        wake_ = true;
        guard.unlock();
        wakeWriter_.notify_one();
    }
}

void ThreadedLogger::EnableNativeLogs() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (CallbackesRegistered) {
            return;
        }
        CallbackesRegistered = true;
    }
    // Subscribed outside _lock: the console raises its event before a handler takes _lock.
    auto target = _nativeTarget;
    // The handler captures the shared target instead of this, so it can still be called while the
    // logger is being destroyed. Holding the target's lock during the call makes the destructor
    // wait for it.
    _nativeSubscription = LogConsole::SubscribeMessages(
        [target](std::string_view message, std::string_view stackTrace, LogLevel level) {
            std::lock_guard<std::mutex> guard(target->lock);
            if (target->logger) {
                target->logger->HandleNativeLogMessages(message, stackTrace, level);
            }
        });
}

void ThreadedLogger::HandleNativeLogMessages(std::string_view message, std::string_view stackTrace,
                                             LogLevel level) {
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
    // Passed without arguments, so braces in platform text or a stack trace are not taken for
    // format items. Message and trace count as one line even though the text contains a line
    // break.
    Log(text, {}, mapped);
}

void ThreadedLogger::ClearBuffer() {
    for (;;) {
        bool last = false;
        std::size_t count = 0;
        {
            std::unique_lock<std::mutex> guard(_lock);
            // The predicate is tested before sleeping, so a wake-up sent while the previous batch
            // was being written is not lost. The interval is read anew on each pass.
            wakeWriter_.wait_for(guard, std::chrono::milliseconds(_autoSaveInterval.load()),
                                 [this] { return wake_ || !_isRunning; });
            wake_ = false;
            _currentMessages.swap(_messagesBeingWritten);
            count = currentCount_;
            currentCount_ = 0;
            // Once stopped no line is accepted any more, so this batch holds every line left.
            last = !_isRunning;
        }
        try {
            for (std::size_t i = 0; i < count; ++i) {
                _writer->Write(_messagesBeingWritten[i]);
            }
        } catch (...) {
            // The rest of this batch is lost; the next batch tries again.
        }
        // The slots stay for reuse; a burst's extra slots go.
        if (_messagesBeingWritten.size() > 4 * MaxEntryCount) {
            _messagesBeingWritten.resize(4 * MaxEntryCount);
            _messagesBeingWritten.shrink_to_fit();
        }
        {
            std::lock_guard<std::mutex> guard(_lock);
            // The full count is added even when writing failed part way; otherwise Flush would
            // wait forever for the lost lines.
            written_ += count;
        }
        batchDone_.notify_all();
        if (last) {
            break;
        }
    }
    // An exception leaving the thread function would end the process through std::terminate, so a
    // std::exception raised here becomes a console warning.
    try {
        _writer->Dispose();
    } catch (const std::exception& e) {
        LogConsole::Warning(std::string("Clear platform: ") + e.what());
    }
}

void ThreadedLogger::Terminate() {
    {
        // The flag is atomic but still changes under _lock: otherwise the writer could test it,
        // miss the change and the notification, and sleep for a whole interval.
        std::lock_guard<std::mutex> guard(_lock);
        _isRunning = false;
    }
    wakeWriter_.notify_one();
}

void ThreadedLogger::Join() {
    Terminate();
    // A thread cannot join itself, hence the id check. After the first join the thread is no
    // longer joinable, so repeated calls do nothing more.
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
    // _lock does not guard _writer, so the thread has to end before the files are deleted. The
    // logger does not start again afterwards.
    Join();
    _writer->Delete();
}

void ThreadedLogger::Flush() {
    std::unique_lock<std::mutex> guard(_lock);
    // The goal is fixed at entry, so lines added meanwhile by other threads do not prolong the
    // wait: with 250 queued and 200 written it ends at 250. The writer thread must not call this,
    // as it would wait for itself.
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
    return currentCount_;
}

// total counts from the logger's construction, not from this call, so a number already reached
// returns true at once.
bool ThreadedLogger::WaitForWritten(std::uint64_t total, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> guard(_lock);
    return batchDone_.wait_for(guard, timeout, [&] { return written_ >= total; });
}

}  // namespace game
