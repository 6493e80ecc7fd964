#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/framework/crash/ICrashReportHelper.h"

namespace game {

class Task;

// The crash and diagnostics reporter: one table of text keys and values for the whole run, sent whole
// with every event through the plug-in bridge's analytics call. Exceptions go out at once as
// "Crashlytics_Exception_" + name, custom events as "Crashlytics_SendCustomEvent", and logged lines one
// every 0.1 s as "Crashlytics_Log". Values are cut to kMaxValueLength characters. The table holds the
// user id and CRM id after each login, never the login token. Main thread only; no operation throws.
class CrashReportHelper final : public ICrashReportHelper {
public:
    using KeyTable = std::vector<std::pair<std::string, std::string>>;  // in the order keys were first set
    struct UserKeys {
        std::string crmId;  // empty when none
        long long userId = 0;
    };
    using UserKeysSource = std::function<UserKeys()>;

    static constexpr std::size_t kMaxValueLength = 4000;
    // Events kept while the plug-in bridge does not exist yet (start-up); later ones are dropped, logged.
    static constexpr std::size_t kMaxPendingEvents = 64;

    explicit CrashReportHelper(UserKeysSource userKeys);
    ~CrashReportHelper() override;

    void Init() override;
    void SetKeyValue(const std::string& key, const std::string& value, OperatingSystemFilter filter) override;
    void SetUserIdentifier(const std::string& identifier, OperatingSystemFilter filter) override;
    void Log(const std::string& message, OperatingSystemFilter filter) override;
    void SendCustomEvent(const std::string& eventName, const CrashAttributes& customAttributes) override;
    void RecordCustomException(const std::string& name, const std::string& reason,
                               const std::string& stackTrace) override;

    // Sets the user keys from the backend account; the login result is not used.
    void AddUserParams(bool loginResult);
    static bool CheckOperatingSystemFilter(OperatingSystemFilter filter);

    const KeyTable& Keys() const { return _crashMap; }
    std::size_t QueuedLines() const { return _logQueue.size(); }
    std::size_t PendingEvents() const { return pending_.size(); }

private:
    engine::Routine LogQueueConsumer();
    void Put(const std::string& key, const std::string& value);
    void Send(const std::string& eventName);
    // Sends what waited for the bridge, in order, once it exists.
    void FlushPending();
    engine::Routine PendingSender();

    bool _isInitialized = false;
    std::queue<std::string> _logQueue;
    bool _debugMode = false;
    KeyTable _crashMap;
    UserKeysSource userKeys_;
    std::unique_ptr<Task> consumer_;
    std::unique_ptr<Task> pendingSender_;
    std::vector<std::pair<std::string, KeyTable>> pending_;  // event name and the table as it was
    engine::SubscriptionId loginSubscription_ = 0;
    bool warnedFull_ = false;
};

}  // namespace game
