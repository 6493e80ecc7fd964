#include "game/services/events/NotificationCenter.h"

#include <exception>
#include <string_view>

#include "game/framework/crash/ICrashReportHelper.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"

namespace game {

namespace {

std::string Trace(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Runs a raise that must not fail its caller: a subscriber's exception is reported (and logged when
// a log line is given) and the subscribers after it are skipped.
template <typename F>
void Guarded(F&& raise, const char* name, const char* reason, std::string_view tag = {},
             std::string_view logLine = {}) {
    try {
        raise();
    } catch (...) {
        const std::string trace = Trace(std::current_exception());
        HelperLocator::GetCrashReportHelper().RecordCustomException(name, reason, trace);
        if (!logLine.empty()) {
            LogManager::Error(tag, logLine, trace);
        }
    }
}

}  // namespace

void NotificationCenter::TriggerLifeUpdated(int currentLife, bool increasedByTime) {
    OnUserLifeUpdated.Raise(currentLife, increasedByTime);
}

void NotificationCenter::TriggerNoLivesPopUpSeen() {
    OnNoLivesPopUpSeen.Raise();
}

void NotificationCenter::TriggerMapManagerAwake() {
    Guarded([&] { OnMapManagerAwake.Raise(); }, "TriggerMapManagerAwake", "Map Manager Awake exception",
            LogTags::DIALOG, "Map Manager Awake exception: {0}");
}

void NotificationCenter::TriggerBuyCoinsWillOpen(const std::string& triggerSource) {
    Guarded([&] { OnBuyCoinsWillOpen.Raise(triggerSource); }, "TriggerBuyCoinsWillOpen",
            "Buy Coins observer exception", LogTags::DIALOG, "Buy Coins observer exception: {0}");
}

void NotificationCenter::TriggerEpisodeCompleted() {
    OnEpisodeCompleted.Raise();
}

void NotificationCenter::TriggerOfferFlowItemPurchaseAttempted(const std::string& offerPackageId) {
    OnOfferFlowItemPurchaseAttempted.Raise(offerPackageId);
}

void NotificationCenter::TriggerPurchaseCompleted(const std::string& packageId,
                                                  const std::string& triggerSource) {
    OnPurchaseCompleted.Raise(packageId, triggerSource);
}

void NotificationCenter::TriggerPurchaseFailed(const std::string& packageId) {
    OnPurchaseFailed.Raise(packageId);
}

void NotificationCenter::BoosterAmountChanged() {
    OnBoosterAmountChanged.Raise();
}

void NotificationCenter::FriendsDataChanged() {
    OnFriendsDataChanged.Raise();
}

void NotificationCenter::SceneLoadingStarted(const std::string& oldScene, const std::string& newScene) {
    OnSceneLoadingStarted.Raise(oldScene, newScene);
}

void NotificationCenter::TriggerGamePlayStateChanged(bool isPlay) {
    if (isPlay) {
        OnGamePlayStarted.Raise();
    } else {
        OnGamePlayStoped.Raise();
    }
}

void NotificationCenter::TriggerShowDialogPopupManager() {
    OnShowDialogPopupAnimation.Raise();
}

void NotificationCenter::TriggerSpendingSucceed(const std::string& name, const std::string& state,
                                                int amount) {
    SpendingSucceed.Raise(name, state, amount);
}

void NotificationCenter::TriggerCoinClaimSucceed(int amount) {
    CoinClaimSucceed.Raise(amount);
}

void NotificationCenter::TriggerBuyButtonClicked() {
    OnBuyButtonClicked.Raise();
}

void NotificationCenter::TriggerFirstTimeSave() {
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    if (session.IsFirstTimeSaveCalled) {
        return;
    }
    session.IsFirstTimeSaveCalled = true;
    StoredPrefs::Save();
    OnFirstTimeSave.Raise();
}

void NotificationCenter::TriggerSornLoginFinished(bool success) {
    Guarded([&] { OnSornLoginFinished.Raise(success); }, "TriggerSornLoginFinished",
            "MobileInit Observer Exception", LogTags::NETWORK, "MobileInit Observer Exception: {0}");
}

void NotificationCenter::TriggerLevelWon(const EndLevelData& endLevelData) {
    Guarded([&] { OnLevelWon.Raise(endLevelData); }, "TriggerLevelWon", "");
}

void NotificationCenter::TriggerLevelFailed(const EndLevelData& endLevelData) {
    Guarded([&] { OnLevelFailed.Raise(endLevelData); }, "TriggerLevelFailed", "");
}

void NotificationCenter::TriggerLevelStarted(LevelProgressType type, int level, bool isLastLevel) {
    Guarded([&] { OnLevelStarted.Raise(type, level, isLastLevel); }, "TriggerLevelStarted", "");
}

void NotificationCenter::TriggerCrownEventFinished() {
    OnCrownEventFinished.Raise();
}

void NotificationCenter::TriggerNewStarWon(const Level& level, int oldStarCount, int newStarCount) {
    OnNewStarWon.Raise(level, oldStarCount, newStarCount);
}

void NotificationCenter::TriggerInboxUpdated() {
    OnInboxUpdated.Raise();
}

void NotificationCenter::TriggerStarChestClaimed() {
    OnStarChestClaimed.Raise();
}

void NotificationCenter::TriggerLevelUpChallengeUpdated() {
    OnLevelUpChallengeUpdated.Raise();
}

}  // namespace game
