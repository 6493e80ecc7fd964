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
    // The unlock rule, at the tuning table's levels: Thunder, Tnt, Puzzle and Timer (the pre-level
    // boosters), Hammer, DoubleBall, LaserBall; kinds outside Tnt..Thunder are never locked.
    static bool IsBoosterLockedAt(InventoryItemType type, int maxReachedLevel);

    // LevelManager.ResetLastPlayedData: clears level play's record of the last played level. The record
    // belongs to level play, so unbound there is nothing to clear (logged once as an error).
    static void ResetLastPlayedData();
    static void BindResetLastPlayedData(std::function<void()> reset);

    // The default of LevelManager.UpdateWatchRewardAdsCount: a watched video counts once for the daily
    // ads task (DailyRollover::CountDailyTask).
    static void UpdateWatchRewardAdsCount(bool result, IDataPersister& persister);
    // Binds the framework's hooks (LevelPlayHooks) to the defaults over this save file.
    static void BindDefaults(IDataPersister& persister);

private:
    static inline std::function<bool(InventoryItemType)> isBoosterLocked_;
    static inline std::function<void()> resetLastPlayedData_;
};

}  // namespace game
