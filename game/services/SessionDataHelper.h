#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/text/DateTime.h"

namespace game {

// The flags and counters of the current run; nothing is stored, every launch starts at false, zero and
// the empty date. IsFirstTimeSaveCalled gates both save loops.
class SessionDataHelper {
public:
    SessionDataHelper() = default;
    ~SessionDataHelper();
    SessionDataHelper(const SessionDataHelper&) = delete;
    SessionDataHelper& operator=(const SessionDataHelper&) = delete;

    // First call only: clears ForceSendTicket after each successful login.
    void Init();
    void SornLoginFinished(bool isSuccess);

    bool ForceSendTicket = false;
    bool ShouldSyncBoostersToSafeStorage = false;
    bool DidLostProgress = false;
    bool NewComer = false;
    bool JumpFromLevel1ToLevel2 = false;
    bool IsFirstTimeSaveCalled = false;
    bool AppCrashedLastSession = false;
    engine::DateTime BundleCacheDate;
    bool ShouldTryFacebookMockLogin = false;
    bool ShowTimeCheatDialog = false;
    std::int32_t FocusSessionId = 0;
    std::int32_t UserCreatedAt = 0;
    bool HasMissingServerLevels = false;

private:
    bool _isInitialized = false;
    engine::SubscriptionId loginSubscription_ = 0;
};

}  // namespace game
