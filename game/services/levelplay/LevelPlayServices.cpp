/*
 * Lets services ask about booster locks and clear the last-played data through functions bound
 * from outside. An unbound lock check falls back to a rule on the highest reached level, while an
 * unbound reset is only reported. BindDefaults works the other way round: it fills a framework
 * hook, so that a watched video reaches the daily task count.
 */
#include "game/services/levelplay/LevelPlayServices.h"

#include "engine/core/StaticReset.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"
#include "game/services/data/GameConstants.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"

namespace game {

bool LevelPlayServices::IsBoosterLocked(InventoryItemType type) {
    if (isBoosterLocked_) {
        return isBoosterLocked_(type);
    }
    return IsBoosterLockedAt(type, UserLevelDataHelper::GetMaxReachedCoreLevel());
}

// The bound function replaces the built-in rule entirely; binding null brings that rule back.
void LevelPlayServices::BindIsBoosterLocked(std::function<bool(InventoryItemType)> isBoosterLocked) {
    isBoosterLocked_ = std::move(isBoosterLocked);
}

bool LevelPlayServices::IsBoosterLockedAt(InventoryItemType type, int maxReachedLevel) {
    using T = InventoryItemType;
    // The comparisons are strict, so reaching the unlock level itself opens the booster: with an
    // unlock level of 10, level 9 is locked and level 10 is not.
    switch (type) {
        case T::Thunder:
            return maxReachedLevel < GameConstants::UnlockedThunderLevel;
        case T::Tnt:
        case T::Puzzle:
        case T::Timer:
            return maxReachedLevel < GameConstants::UnlockedPreGameBoosterLevel;
        case T::Hammer:
            return maxReachedLevel < GameConstants::UnlockedHammerLevel;
        case T::DoubleBall:
            return maxReachedLevel < GameConstants::UnlockedDoubleBallsLevel;
        case T::LaserBall:
            return maxReachedLevel < GameConstants::UnlockedLaserBallsLevel;
        default:
            return false;
    }
}

void LevelPlayServices::ResetLastPlayedData() {
    if (!resetLastPlayedData_) {
        UnboundHook::Report("LevelPlayServices::BindResetLastPlayedData");
        return;
    }
    resetLastPlayedData_();
}

void LevelPlayServices::BindResetLastPlayedData(std::function<void()> reset) {
    resetLastPlayedData_ = std::move(reset);
}

void LevelPlayServices::UpdateWatchRewardAdsCount(bool result, IDataPersister& persister) {
    if (result) {
        DailyRollover::CountDailyTask(TaskType::ads, persister);
    }
}

void LevelPlayServices::BindDefaults(IDataPersister& persister) {
    // The lambda keeps a reference to the persister, which must stay alive for as long as the hook
    // can be called.
    LevelPlayHooks::BindUpdateWatchRewardAdsCount(
        [&persister](bool result) { UpdateWatchRewardAdsCount(result, persister); });
}

namespace {
// Registered during static initialization; the reset drops both bound functions, so neither is
// called after the layer that bound them has been reset.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "LevelPlayServices", [] {
    LevelPlayServices::BindIsBoosterLocked(nullptr);
    LevelPlayServices::BindResetLastPlayedData(nullptr);
});
}  // namespace

}  // namespace game
