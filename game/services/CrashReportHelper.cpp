/*
 * Gathers diagnostic keys, log lines and caught exceptions and hands them to the plug-in bridge.
 * Callers change the key table through Put, and Send ships it; while the bridge does not exist,
 * Send stores copies that FlushPending delivers later. Log lines take a slower path: Log queues
 * them, and the LogQueueConsumer routine started by Init moves them into the table one at a time.
 * Init also fills in the user keys and subscribes to the login event, so the destructor has tasks
 * and a subscription to end.
 */
#include "game/services/CrashReportHelper.h"

#include <algorithm>
#include <exception>

#include "engine/core/ExceptionText.h"
#include "engine/routine/Yield.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/tasks/Task.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"

namespace game {

CrashReportHelper::CrashReportHelper(UserKeysSource userKeys) : userKeys_(std::move(userKeys)) {}

// Both routines and the login handler use this object, so they are stopped and unsubscribed before
// its members go. If Init never ran, the task pointers are null and the subscription id is 0, and
// nothing is done.
CrashReportHelper::~CrashReportHelper() {
    if (consumer_) {
        consumer_->Stop();
    }
    if (pendingSender_) {
        pendingSender_->Stop();
    }
    // The locator's hub outlives the locator's reporter (it is made first and released last).
    if (loginSubscription_ != 0) {
        HelperLocator::GetNotificationCenter().OnSornLoginFinished.Unsubscribe(loginSubscription_);
    }
}

bool CrashReportHelper::CheckOperatingSystemFilter(OperatingSystemFilter filter) {
    // Filter values 0 and 1 pass; a value of 2 or more makes the calling method skip its work.
    return static_cast<int>(filter) < 2;
}

// A value of 4001 characters keeps its first 4000. An existing key is overwritten in place, so the
// table keeps its order and holds no key twice.
void CrashReportHelper::Put(const std::string& key, const std::string& value) {
    std::string capped = value.size() > kMaxValueLength ? value.substr(0, kMaxValueLength) : value;
    const auto it =
        std::find_if(_crashMap.begin(), _crashMap.end(), [&](const auto& e) { return e.first == key; });
    if (it != _crashMap.end()) {
        it->second = std::move(capped);
    } else {
        _crashMap.emplace_back(key, std::move(capped));
    }
}

void CrashReportHelper::Send(const std::string& eventName) {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (sdk == nullptr) {
        // A report made during start-up (a corrupt save file, say) waits for the bridge.
        if (pending_.size() < kMaxPendingEvents) {
            // The table is copied, so keys changed later do not alter a report that is already
            // waiting.
            pending_.emplace_back(eventName, _crashMap);
        } else if (!warnedFull_) {
            // With 64 reports waiting, the 65th is dropped with this warning; further ones are
            // dropped without another, because the flag is not cleared.
            warnedFull_ = true;
            LogManager::Warning(
                LogTags::PLUGINS,
                "CrashReportHelper > No plug-in bridge yet and {0} reports waiting; {1} dropped",
                static_cast<std::int64_t>(pending_.size()), eventName);
        }
        return;
    }
    // Older reports go first, so events reach the bridge in the order they were made.
    FlushPending();
    sdk->Event(eventName, _crashMap);
}

void CrashReportHelper::FlushPending() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (sdk == nullptr || pending_.empty()) {
        return;
    }
    // The list is moved to a local first, so a Send reached from inside Event cannot change the
    // vector this loop walks.
    auto waiting = std::move(pending_);
    pending_.clear();
    for (const auto& [eventName, table] : waiting) {
        sdk->Event(eventName, table);
    }
}

// Runs once, for the case where no further Send comes to flush the waiting reports. If a Send got
// there first, FlushPending finds an empty list and returns.
engine::Routine CrashReportHelper::PendingSender() {
    engine::WaitUntil bridge{[] { return VellGameSDK::Instance() != nullptr; }};
    co_yield bridge;
    FlushPending();
}

void CrashReportHelper::Init() {
    // Without this check a second call would replace the tasks and subscribe the login handler
    // twice.
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    try {
        // Must be true before the consumer task is made, because the consumer's loop ends when it
        // reads false.
        _debugMode = true;
        LogManager::Warning(LogTags::INIT, "LoadingScreen > Game is in PROD mode.");
    } catch (...) {
        RecordCustomException("SetDebugMode", "", engine::CurrentExceptionText());
    }
    // Puts in the ids known now; the subscription below refreshes them when a login finishes.
    AddUserParams(true);
    try {
        consumer_ = std::make_unique<Task>(LogQueueConsumer(), true, LifeTime::App, 0.f);
        pendingSender_ = std::make_unique<Task>(PendingSender(), true, LifeTime::App, 0.f);
    } catch (const std::exception& e) {
        // No engine runs (a tool, a plain test): lines stay queued.
        LogManager::Error(LogTags::PLUGINS, "CrashReportHelper > The log consumer cannot start: {0}",
                          e.what());
    }
    loginSubscription_ = HelperLocator::GetNotificationCenter().OnSornLoginFinished.Subscribe(
        [this](bool ok) { AddUserParams(ok); });
}

void CrashReportHelper::SetKeyValue(const std::string& key, const std::string& value,
                                    OperatingSystemFilter filter) {
    if (!CheckOperatingSystemFilter(filter)) {
        return;
    }
    try {
        // Changes the table and sends nothing: the new value travels with the next event.
        Put(key, value);
    } catch (...) {
        const std::string what = engine::CurrentExceptionText();
        RecordCustomException("SetKeyValue", "", what);
        LogManager::Error(LogTags::PLUGINS, "Crashlytics error: {0}", what);
    }
}

void CrashReportHelper::SetUserIdentifier(const std::string& identifier, OperatingSystemFilter filter) {
    if (!CheckOperatingSystemFilter(filter)) {
        return;
    }
    try {
        SetKeyValue("user_id", identifier, OperatingSystemFilter::All);
    } catch (...) {
        const std::string what = engine::CurrentExceptionText();
        RecordCustomException("SetUserIdentifier", "", what);
        LogManager::Error(LogTags::PLUGINS, "Crashlytics error: {0}", what);
    }
}

void CrashReportHelper::Log(const std::string& message, OperatingSystemFilter filter) {
    if (CheckOperatingSystemFilter(filter)) {
        // Nothing is sent here, so lines logged before Init wait in the queue until the consumer
        // runs.
        _logQueue.push(message);
    }
}

void CrashReportHelper::SendCustomEvent(const std::string& eventName,
                                        const CrashAttributes& customAttributes) {
    try {
        // The event name becomes a table key holding the attributes as JSON, while the event
        // itself goes out under a fixed name. A later event of the same name overwrites the entry.
        Put(eventName, VellGameSDK::MyDictionaryToJson(customAttributes));
        Send("Crashlytics_SendCustomEvent");
    } catch (...) {
        RecordCustomException("SendCustomEvent", eventName, engine::CurrentExceptionText());
    }
}

void CrashReportHelper::RecordCustomException(const std::string& name, const std::string& reason,
                                              const std::string& stackTrace) {
    try {
        // The reason serves as the table key, so a second exception with the same reason replaces
        // the first stack trace.
        Put(reason, stackTrace);
        Send("Crashlytics_Exception_" + name);
    } catch (...) {
        // Never reports itself: that could loop.
        LogManager::Error(LogTags::PLUGINS, "Crashlytics RecordCustomException error: {0}",
                          engine::CurrentExceptionText());
    }
}

void CrashReportHelper::AddUserParams(bool) {
    // With no key source the defaults apply, and the user id is written as "0".
    const UserKeys keys = userKeys_ ? userKeys_() : UserKeys{};
    SetUserIdentifier(std::to_string(keys.userId), OperatingSystemFilter::All);
    // When there is no CRM id, an earlier "crm_id" entry stays in the table.
    if (!keys.crmId.empty()) {
        SetKeyValue("crm_id", keys.crmId, OperatingSystemFilter::All);
    }
    LogManager::Debug(LogTags::INIT, "LoadingScreen > UserId {0} with CrmId {1} Starting game..", keys.userId,
                      keys.crmId);
}

engine::Routine CrashReportHelper::LogQueueConsumer() {
    while (_debugMode) {
        engine::WaitWhile idle{[this] { return _logQueue.empty(); }};
        co_yield idle;
        try {
            // The line is copied into the table before the pop, so if Put throws, the line stays
            // queued and is tried again after the pause.
            Put("log", _logQueue.front());
            _logQueue.pop();
            if (VellGameSDK* sdk = VellGameSDK::Instance(); sdk != nullptr && sdk->IsDebug) {
                LogConsole::Error("Crashlytics Log: " + VellGameSDK::MyDictionaryToJson(_crashMap));
            }
            Send("Crashlytics_Log");
        } catch (...) {
            const std::string what = engine::CurrentExceptionText();
            RecordCustomException("Log", "", what);
            LogManager::Error(LogTags::PLUGINS, "Crashlytics error: {0}", what);
        }
        // The pause stands outside the try, so a failed line also waits before the next attempt.
        // Thirty queued lines take about 3 seconds.
        engine::WaitForSeconds pause{0.1f};
        co_yield pause;
    }
}

}  // namespace game
