/*
 * Raises the hub's typed events by passing each method's arguments on to the matching event.
 * Methods that must not fail their caller go through Guarded, while the rest call Invoke directly
 * and let exceptions out. The first-save method is the one with a memory: it depends on a flag in
 * the session helper and saves before it raises.
 */
#include "game/services/events/NotificationCenter.h"

#include <exception>
#include <string_view>

#include "engine/core/ExceptionText.h"
#include "game/framework/crash/ICrashReportHelper.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"

namespace game {

namespace {

// Runs a raise that must not fail its caller: a subscriber's exception is reported (and logged when
// a log line is given) and the subscribers after it are skipped.
template <typename F>
void Guarded(F&& raise, const char* name, const char* reason, std::string_view tag = {},
             std::string_view logLine = {}) {
    // One try covers the whole raise, not each subscriber. After a failure the method returns
    // normally, so the caller cannot tell that anything went wrong.
    try {
        raise();
    } catch (...) {
        const std::string trace = engine::CurrentExceptionText();
        HelperLocator::GetCrashReportHelper().RecordCustomException(name, reason, trace);
        // The crash report is made in either case; an empty logLine, the default, only leaves out
        // the log entry. Otherwise the trace fills the {0} in the line.
        if (!logLine.empty()) {
            LogManager::Error(tag, logLine, trace);
        }
    }
}

}  // namespace

void NotificationCenter::TriggerLifeUpdated(int currentLife, bool increasedByTime) {
    OnUserLifeUpdated.Invoke(currentLife, increasedByTime);
}

void NotificationCenter::TriggerNoLivesPopUpSeen() {
    OnNoLivesPopUpSeen.Invoke();
}

void NotificationCenter::TriggerMapManagerAwake() {
    Guarded([&] { OnMapManagerAwake.Invoke(); }, "TriggerMapManagerAwake", "Map Manager Awake exception",
            LogTags::DIALOG, "Map Manager Awake exception: {0}");
}

void NotificationCenter::TriggerBuyCoinsWillOpen(const std::string& triggerSource) {
    // Capturing by reference is enough here because Guarded runs the lambda before it returns,
    // while triggerSource still exists.
    Guarded([&] { OnBuyCoinsWillOpen.Invoke(triggerSource); }, "TriggerBuyCoinsWillOpen",
            "Buy Coins observer exception", LogTags::DIALOG, "Buy Coins observer exception: {0}");
}

void NotificationCenter::TriggerEpisodeCompleted() {
    OnEpisodeCompleted.Invoke();
}

void NotificationCenter::TriggerOfferFlowItemPurchaseAttempted(const std::string& offerPackageId) {
    OnOfferFlowItemPurchaseAttempted.Invoke(offerPackageId);
}

void NotificationCenter::TriggerPurchaseCompleted(const std::string& packageId,
                                                  const std::string& triggerSource) {
    // Nothing is caught here, so code that must run after a purchase is announced has to allow for
    // an exception from a subscriber.
    OnPurchaseCompleted.Invoke(packageId, triggerSource);
}

void NotificationCenter::TriggerPurchaseFailed(const std::string& packageId) {
    OnPurchaseFailed.Invoke(packageId);
}

void NotificationCenter::BoosterAmountChanged() {
    OnBoosterAmountChanged.Invoke();
}

void NotificationCenter::FriendsDataChanged() {
    OnFriendsDataChanged.Invoke();
}

void NotificationCenter::SceneLoadingStarted(const std::string& oldScene, const std::string& newScene) {
    OnSceneLoadingStarted.Invoke(oldScene, newScene);
}

void NotificationCenter::TriggerGamePlayStateChanged(bool isPlay) {
    // No earlier state is remembered: two calls in a row with true raise OnGamePlayStarted twice.
    if (isPlay) {
        OnGamePlayStarted.Invoke();
    } else {
        OnGamePlayStoped.Invoke();
    }
}

void NotificationCenter::TriggerShowDialogPopupManager() {
    OnShowDialogPopupAnimation.Invoke();
}

void NotificationCenter::TriggerSpendingSucceed(const std::string& name, const std::string& state,
                                                int amount) {
    SpendingSucceed.Invoke(name, state, amount);
}

void NotificationCenter::TriggerCoinClaimSucceed(int amount) {
    CoinClaimSucceed.Invoke(amount);
}

void NotificationCenter::TriggerBuyButtonClicked() {
    OnBuyButtonClicked.Invoke();
}

void NotificationCenter::TriggerFirstTimeSave() {
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    if (session.IsFirstTimeSaveCalled) {
        return;
    }
    // Set before the save and the raise, so a subscriber that calls this method again stops at the
    // check above instead of recursing. The flag also stays set if Save or a subscriber throws, so
    // a later call does not retry.
    session.IsFirstTimeSaveCalled = true;
    StoredPrefs::Save();
    OnFirstTimeSave.Invoke();
}

void NotificationCenter::TriggerSornLoginFinished(bool success) {
    Guarded([&] { OnSornLoginFinished.Invoke(success); }, "TriggerSornLoginFinished",
            "MobileInit Observer Exception", LogTags::NETWORK, "MobileInit Observer Exception: {0}");
}

void NotificationCenter::TriggerLevelWon(const EndLevelData& endLevelData) {
    // With an empty reason and no log line, a failure shows up only in the crash report, under the
    // name given here. The failed and started events below are handled in the same way.
    Guarded([&] { OnLevelWon.Invoke(endLevelData); }, "TriggerLevelWon", "");
}

void NotificationCenter::TriggerLevelFailed(const EndLevelData& endLevelData) {
    Guarded([&] { OnLevelFailed.Invoke(endLevelData); }, "TriggerLevelFailed", "");
}

void NotificationCenter::TriggerLevelStarted(LevelProgressType type, int level, bool isLastLevel) {
    Guarded([&] { OnLevelStarted.Invoke(type, level, isLastLevel); }, "TriggerLevelStarted", "");
}

void NotificationCenter::TriggerCrownEventFinished() {
    OnCrownEventFinished.Invoke();
}

void NotificationCenter::TriggerNewStarWon(const Level& level, int oldStarCount, int newStarCount) {
    // The level is handed on by reference, so a subscriber that keeps it past the call depends on
    // the lifetime of the caller's object.
    OnNewStarWon.Invoke(level, oldStarCount, newStarCount);
}

void NotificationCenter::TriggerInboxUpdated() {
    OnInboxUpdated.Invoke();
}

void NotificationCenter::TriggerStarChestClaimed() {
    OnStarChestClaimed.Invoke();
}

void NotificationCenter::TriggerLevelUpChallengeUpdated() {
    // The event has no arguments, so subscribers must fetch the new challenge state themselves.
    OnLevelUpChallengeUpdated.Invoke();
}

}  // namespace game
