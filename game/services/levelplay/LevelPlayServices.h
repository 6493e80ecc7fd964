#pragma once

#include <functional>

#include "game/services/data/InventoryItemType.h"

namespace game {

class IDataPersister;

// What the service layer sees of level play, which sits above it, and the defaults that hold until
// level play binds its own at start-up. Main thread only.
class LevelPlayServices {
public:
    LevelPlayServices() = delete;

    // BoosterManagerUi.IsBoosterLocked: whether the booster is still locked for the player. The default
    // applies the unlock rule to the highest level reached (UserLevelDataHelper).
    static bool IsBoosterLocked(InventoryItemType type);
    static void BindIsBoosterLocked(std::function<bool(InventoryItemType)> isBoosterLocked);
    // The unlock rule: Thunder opens at level 10, Tnt, Puzzle and Timer at 12, Hammer at 15, DoubleBall
    // at 20, LaserBall at 25; kinds outside Tnt..Thunder are never locked.
    static bool IsBoosterLockedAt(InventoryItemType type, int maxReachedLevel);

    // LevelManager.ResetLastPlayedData: clears level play's record of the last played level. The record
    // belongs to level play, so unbound there is nothing to clear (logged once as an error).
    static void ResetLastPlayedData();
    static void BindResetLastPlayedData(std::function<void()> reset);

    // The default of LevelManager.UpdateWatchRewardAdsCount: a watched video past level 38 counts once in
    // the save record's TaskAds and TaskHistoryAds.
    static void UpdateWatchRewardAdsCount(bool result, IDataPersister& persister);
    // Binds the framework's hooks (LevelPlayHooks) to the defaults over this save file.
    static void BindDefaults(IDataPersister& persister);

private:
    static inline std::function<bool(InventoryItemType)> isBoosterLocked_;
    static inline std::function<void()> resetLastPlayedData_;
};

}  // namespace game
