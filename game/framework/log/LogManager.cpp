/*
 * Keeps one process-wide logger, made on first use, and routes lines to it or to the console. Log
 * checks the enabled flag, goes to the console while there is neither an instance nor a data
 * folder, and otherwise has Init build the instance under _locker. The instance is published
 * through an atomic pointer, so logging threads read it without a lock, and replaced instances
 * stay in Instances so those threads can finish with them. Reset and Shutdown unpublish it;
 * mailing goes through the current logger's file writer.
 */
#include "game/framework/log/LogManager.h"

#include <cstdio>
#include <exception>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManagerDestroyer.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

std::mutex _locker;                           // guards making and replacing the instance
std::atomic<LogManager*> _instance{nullptr};  // read on every line, from any thread
// Every instance made, kept to the end of the process: a thread may still be inside a replaced one.
std::vector<std::unique_ptr<LogManager>>& Instances() {
    static std::vector<std::unique_ptr<LogManager>> instances;
    return instances;
}
std::mutex folderLock;
std::filesystem::path dataFolder;

// Static initialisation runs on the process's first thread: the one that owns the scene.
const std::thread::id kMainThread = std::this_thread::get_id();

// Cuts text to at most max UTF-16 units without splitting a character.
void CutToLength(std::string& text, std::size_t max) {
    if (text.size() <= max) {
        return;  // UTF-8 never has fewer bytes than UTF-16 units
    }
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and a 4-byte sequence counts as two units. With
        // max 3, "aé😀" is 7 bytes and 4 units: a and é take i to 3 and units to 2, the emoji would
        // make 4, so 3 bytes remain.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = bytes == 4 ? 2 : 1;
        if (units + width > max) {
            break;
        }
        units += width;
        i += bytes;
    }
    text.resize(std::min(i, text.size()));
}

void WriteConsole(std::string_view message, std::span<const engine::FormatArg> arguments, LogLevel level) {
    std::string text;
    if (arguments.empty()) {
        text.assign(message);
    } else {
        try {
            text = engine::FormatList(message, arguments);
        } catch (const engine::FormatError&) {
            text = "CANT PARSE FORMAT: ";
            text += message;
        }
    }
    // Assert and Exception go out as Log, so on the standard streams they land on stdout.
    LogConsole::Write(level == LogLevel::Error || level == LogLevel::Warning ? level : LogLevel::Log, text);
}

}  // namespace

LogManager::LogManager(Key, const std::filesystem::path& folder) {
    // The scene belongs to the main thread, so an instance first made by a worker gets no
    // destroyer object.
    if (engine::Engine::Current() && std::this_thread::get_id() == kMainThread) {
        engine::GameObject::Create("[ LOG MANAGER ]")->AddComponent<LogManagerDestroyer>();
    }
    _logger = std::make_unique<ThreadedLogger>(folder);
    const char* banner[] = {"", "**************************************************",
                            "***********   LOG MANAGER IS INITED   ************",
                            "**************************************************", ""};
    for (const char* line : banner) {
        // Goes straight to the new logger: the static Log would find no instance yet, enter Init
        // again and block on _locker, which this thread already holds.
        _logger->Log(line, {}, LogLevel::Log);
    }
}

LogManager::~LogManager() {
    // At exit: a late line finds no instance rather than a freed one.
    LogManager* self = this;
    // Clears the pointer only if it still names this instance, so a replaced one cannot unpublish
    // its successor.
    _instance.compare_exchange_strong(self, nullptr);
}

LogManager* LogManager::Instance() {
    // Acquire pairs with the release store in Init, so a thread that sees the pointer also sees
    // the finished _logger.
    return _instance.load(std::memory_order_acquire);
}

void LogManager::Init() {
    if (!Enabled || Instance()) {
        return;
    }
    std::lock_guard<std::mutex> guard(_locker);
    if (Instance()) {
        return;
    }
    try {
        const std::filesystem::path folder = DataFolder();
        if (folder.empty()) {
            throw std::runtime_error("no data folder is set");
        }
        // Ownership is stored before the pointer is published. If the constructor throws, nothing
        // is published and a later line tries again.
        Instances().push_back(std::make_unique<LogManager>(Key{}, folder));
        _instance.store(Instances().back().get(), std::memory_order_release);
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("Error on initing LogManager:") + e.what());
    }
}

void LogManager::LogTagged(std::string_view tag, std::string_view message,
                           std::span<const engine::FormatArg> arguments, LogLevel level) {
    // One buffer per thread: joining the tag allocates nothing once it has grown.
    thread_local std::string joined;
    try {
        joined.assign(tag);
        joined += ' ';
        joined += message;
    } catch (...) {
        LogConsole::Message("Log Manager Exception");
        return;
    }
    // The view points into this thread's buffer and holds until the next LogTagged call on the
    // same thread.
    Log(joined, arguments, level);
}

void LogManager::Log(std::string_view message, std::span<const engine::FormatArg> arguments, LogLevel level) {
    if (!Enabled.load(std::memory_order_relaxed)) {
        return;
    }
    LogManager* instance = Instance();
    if (!instance) {
        if (DataFolder().empty()) {
            // Before the app names its data folder (and in tests of other modules) lines go to the
            // console rather than being lost.
            static std::once_flag notice;
            std::call_once(notice, [] {
                LogConsole::Warning("LogManager: no data folder set, logging to the console");
            });
            try {
                // A rough cut first, to avoid copying a huge message. The allowed units take at
                // most 3 bytes each in UTF-8, so 4 bytes per unit are enough, and a character torn
                // by substr lies past the exact cut.
                std::string cut(message.substr(0, std::min(message.size(), kMaxTemplateLength * 4)));
                CutToLength(cut, kMaxTemplateLength);
                WriteConsole(cut, arguments, level);
            } catch (...) {
                LogConsole::Message("Log Manager Exception");
            }
            return;
        }
        Init();
        instance = Instance();
        if (!instance) {
            return;
        }
    }
    try {
        std::string cut;
        if (message.size() > kMaxTemplateLength) {
            cut.assign(message);
            CutToLength(cut, kMaxTemplateLength);
            message = cut;
        }
        if (LogToConsole()) {
            WriteConsole(message, arguments, level);
            return;
        }
        instance->_logger->Log(message, arguments, level);
    } catch (...) {
        LogConsole::Message("Log Manager Exception");
    }
}

void LogManager::Quit() {
    if (auto instance = Instance()) {
        instance->_logger->Join();
    }
}

void LogManager::Reset() {
    auto instance = Instance();
    if (!instance) {
        return;
    }
    // Lines from other threads are dropped while the file is deleted. The flag must be true again
    // before Init, which returns at once when disabled.
    Enabled = false;
    instance->_logger->DeleteLogFile();
    {
        std::lock_guard<std::mutex> guard(_locker);
        _instance.store(nullptr);
    }
    Enabled = true;
    Init();
    Debug("LogManager", "LogManager is reset.");
}

void LogManager::EnableNativeLogs() {
    Init();
    if (auto instance = Instance()) {
        instance->_logger->EnableNativeLogs();
    }
}

void LogManager::SetAutoSaveInterval(int interval_ms) {
    Init();
    if (auto instance = Instance(); instance && interval_ms > 0) {
        instance->_logger->SetAutoSaveInterval(interval_ms);
    }
}

std::string LogManager::FormatMessage(std::string_view message,
                                      std::span<const engine::FormatArg> arguments) {
    return arguments.empty() ? std::string(message) : engine::FormatList(message, arguments);
}

// Init reads the folder when it makes an instance; one already running keeps the folder it was
// given.
void LogManager::SetDataFolder(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> guard(folderLock);
    dataFolder = folder;
}

std::filesystem::path LogManager::DataFolder() {
    std::lock_guard<std::mutex> guard(folderLock);
    return dataFolder;
}

void LogManager::Flush() {
    if (auto instance = Instance()) {
        instance->_logger->Flush();
    }
}

void LogManager::Shutdown() {
    LogManager* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(_locker);
        // Unpublished under the lock but joined outside it, so threads entering Init are not held
        // up by the join.
        old = _instance.exchange(nullptr);
    }
    if (old) {
        old->_logger->Join();
    }
}

std::string LogManager::LastSendLogFileTime() {
    return StoredPrefs::GetString(LAST_SEND_LOG_FILE_TIME);
}

void LogManager::LastSendLogFileTime(const std::optional<std::string>& hour) {
    if (hour) {
        StoredPrefs::SetString(LAST_SEND_LOG_FILE_TIME, *hour);
    } else {
        StoredPrefs::DeleteKey(LAST_SEND_LOG_FILE_TIME);
    }
}

void LogManager::SendMailAsync(const std::string& title, const std::string& content,
                               SendMailComplete sendMailComplete, bool frequentSend) {
    if (Enabled) {
        Init();
        if (ThreadedLogger* logger = Logger()) {
            const engine::DateTime now = engine::DateTime::Now();
            char hour[32];
            std::snprintf(hour, sizeof hour, "%04d-%02d-%02d-%02d", now.Year(), now.Month(), now.Day(),
                          now.Hour());
            // One mailing per clock hour unless frequentSend is set: of two calls at 14:05 and
            // 14:50 the second is refused, while calls at 14:59 and 15:01 both go.
            if (frequentSend || hour != LastSendLogFileTime()) {
                // Stored before the mail goes out, so a failed attempt uses up the hour too.
                LastSendLogFileTime(std::string(hour));
                LogConsole::Message(std::string("Send Log By Email Time: ") + hour);
                logger->Writer().SendLogFile(title, content, std::move(sendMailComplete));
                return;
            }
            LogConsole::Message("Send Log By Email Frequently: " + LastSendLogFileTime());
        }
    }
    // Reached when logging is disabled, no logger could be made or the hour is used up; the
    // callback runs at once on the calling thread.
    if (sendMailComplete) {
        sendMailComplete(false);
    }
}

void LogManager::CompressAsync(CompressComplete compressComplete) {
    // Unlike SendMailAsync this does not call Init, so it reports false until something else has
    // made the instance.
    ThreadedLogger* logger = Enabled ? Logger() : nullptr;
    if (!logger) {
        if (compressComplete) {
            compressComplete(false, {});
        }
        return;
    }
    logger->Writer().CompressAll(std::move(compressComplete));
}

// The raw pointer stays usable after a Reset or Shutdown because Instances keeps the owner.
ThreadedLogger* LogManager::Logger() {
    LogManager* instance = Instance();
    return instance ? instance->_logger.get() : nullptr;
}

namespace {
// Back to a fresh process: no instance, no data folder (lines go to the console), console flag off.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "LogManager", [] {
    // Shutdown alone would let the next line make a new instance; clearing the folder is what
    // sends lines to the console.
    LogManager::Shutdown();
    LogManager::SetDataFolder({});
    LogManager::SetLogToConsole(false);
    LogManager::Enabled = true;
});
}  // namespace

}  // namespace game
