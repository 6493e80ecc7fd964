#pragma once

#include <optional>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/text/TimeSpan.h"
#include "game/services/LevelProgressType.h"
#include "game/services/persistence/CrownRewardData.h"
#include "game/services/persistence/GiftEvent.h"

namespace game {

class EndLevelData;
struct Level;

// The crown event: a ladder of reward steps climbed one step per won crown level (a league level, or
// the latest level of the normal progress) and fallen from on a lost one. While a crown level plays
// the step is held aside, so a level abandoned by closing the app counts as lost unless the app
// crashed. Made by the locator; Init (never called in this game) subscribes it to the game-wide events.
class CrownEventHelper {
public:
    CrownEventHelper() = default;
    CrownEventHelper(const CrownEventHelper&) = delete;
    CrownEventHelper& operator=(const CrownEventHelper&) = delete;

    std::optional<GiftEvent> CurrentEvent;
    bool WasCrownSavedFromCrash = false;

    void Init();
    void Reset();
    void ClearCaches();
    void OnCrownEventFinished() { ClearCaches(); }
    void FindPersistedEvent();
    void InitializeEvent(GiftEvent& giftEvent);

    void OnLevelStarted(LevelProgressType type, int level, bool isLastLevel);
    void OnLevelWon(const EndLevelData& endLevelData);
    void OnLevelFailed(const EndLevelData& endLevelData);
    void OnMapLoaded();

    int CurrentStep() const { return CurrentEvent ? _cachedStepNo : 0; }
    bool IsCrownPlayableLevel(LevelProgressType type, bool isLastLevel) const;
    bool IsCrownLevel(const Level& level) const;
    engine::TimeSpan LeftDuration() const;
    const std::vector<CrownRewardData>* GetRewardsForStep(int step) const;
    const std::vector<CrownRewardData>* GetRewardsForCurrentStep() const {
        return GetRewardsForStep(CurrentStep());
    }
    static std::vector<CrownRewardData> GetDefaultRewardsForStep(int step);
    bool ShouldPlayStepUpAnimation() const { return _shouldPlayStepUpAnimation; }
    void StepUpAnimationPlayed() { _shouldPlayStepUpAnimation = false; }
    bool ShouldShowInfoPopup() const { return _shouldShowInfoPopup; }
    bool ShouldShowMapButton() const { return CurrentEvent.has_value(); }
    void ConsumeCrownSavedFromCrashData() { WasCrownSavedFromCrash = false; }
    bool CheckEnterConditions(const GiftEvent&) const { return true; }
    // Writes the current event back into the stored list and marks the store for saving.
    void SaveEvent();

private:
    static bool IsCrownType(LevelProgressType type, bool isLastLevel);
    void CacheStep();
    bool IncrementStep();
    void ResetStep();

    int _cachedStepNo = 0;
    bool _shouldPlayStepUpAnimation = false;
    bool _shouldShowInfoPopup = false;
    std::vector<engine::ScopedConnection> subscriptions_;
};

}  // namespace game
