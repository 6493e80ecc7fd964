#pragma once

#include <string>

#include "game/services/LevelProgressType.h"
#include "game/services/events/EndLevelData.h"
#include "game/services/events/NotificationEvent.h"

namespace game {

class Level;

// The game's hub of typed events between services and screens. Subscribe and unsubscribe on the event
// members; raise through the Trigger operations. Most raisers let a subscriber's exception reach their
// caller; the six named in the source catch it, report it and skip the later subscribers.
// Main thread only.
class NotificationCenter {
public:
    NotificationEvent<int, bool> OnUserLifeUpdated;  // currentLife, increasedByTime
    NotificationEvent<> OnNoLivesPopUpSeen;
    NotificationEvent<> OnMapManagerAwake;
    NotificationEvent<const std::string&> OnBuyCoinsWillOpen;  // triggerSource
    NotificationEvent<> OnEpisodeCompleted;
    NotificationEvent<const std::string&> OnOfferFlowItemPurchaseAttempted;  // offerPackageId
    NotificationEvent<const std::string&, const std::string&>
        OnPurchaseCompleted;                                 // packageId, triggerSource
    NotificationEvent<const std::string&> OnPurchaseFailed;  // packageId
    NotificationEvent<> OnBoosterAmountChanged;
    NotificationEvent<> OnFriendsDataChanged;
    NotificationEvent<const std::string&, const std::string&> OnSceneLoadingStarted;  // oldScene, newScene
    NotificationEvent<> OnGamePlayStarted;
    NotificationEvent<> OnGamePlayStoped;
    NotificationEvent<> OnShowDialogPopupAnimation;
    NotificationEvent<const std::string&, const std::string&, int> SpendingSucceed;  // name, state, amount
    NotificationEvent<int> CoinClaimSucceed;                                         // amount
    NotificationEvent<> OnBuyButtonClicked;
    NotificationEvent<> OnFirstTimeSave;
    NotificationEvent<bool> OnSornLoginFinished;  // success
    NotificationEvent<const EndLevelData&> OnLevelWon;
    NotificationEvent<const EndLevelData&> OnLevelFailed;
    NotificationEvent<LevelProgressType, int, bool> OnLevelStarted;  // type, level, isLastLevel
    NotificationEvent<> OnCrownEventFinished;
    NotificationEvent<const Level&, int, int> OnNewStarWon;  // level, oldStarCount, newStarCount
    NotificationEvent<> OnInboxUpdated;
    NotificationEvent<> OnStarChestClaimed;
    NotificationEvent<> OnLevelUpChallengeUpdated;

    void TriggerLifeUpdated(int currentLife, bool increasedByTime);
    void TriggerNoLivesPopUpSeen();
    void TriggerMapManagerAwake();
    void TriggerBuyCoinsWillOpen(const std::string& triggerSource);
    void TriggerEpisodeCompleted();
    void TriggerOfferFlowItemPurchaseAttempted(const std::string& offerPackageId);
    void TriggerPurchaseCompleted(const std::string& packageId, const std::string& triggerSource);
    void TriggerPurchaseFailed(const std::string& packageId);
    void BoosterAmountChanged();
    void FriendsDataChanged();
    void SceneLoadingStarted(const std::string& oldScene, const std::string& newScene);
    void TriggerGamePlayStateChanged(bool isPlay);
    void TriggerShowDialogPopupManager();
    void TriggerSpendingSucceed(const std::string& name, const std::string& state, int amount);
    void TriggerCoinClaimSucceed(int amount);
    void TriggerBuyButtonClicked();
    // Once per run: sets the first-save flag, writes the stored preferences, raises OnFirstTimeSave.
    void TriggerFirstTimeSave();
    void TriggerSornLoginFinished(bool success);
    void TriggerLevelWon(const EndLevelData& endLevelData);
    void TriggerLevelFailed(const EndLevelData& endLevelData);
    void TriggerLevelStarted(LevelProgressType type, int level, bool isLastLevel);
    void TriggerCrownEventFinished();
    void TriggerNewStarWon(const Level& level, int oldStarCount, int newStarCount);
    void TriggerInboxUpdated();
    void TriggerStarChestClaimed();
    void TriggerLevelUpChallengeUpdated();
};

}  // namespace game
