#include "game/services/levelplay/LevelPlayServices.h"

#include "engine/core/StaticReset.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"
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

void LevelPlayServices::BindIsBoosterLocked(std::function<bool(InventoryItemType)> isBoosterLocked) {
    isBoosterLocked_ = std::move(isBoosterLocked);
}

bool LevelPlayServices::IsBoosterLockedAt(InventoryItemType type, int maxReachedLevel) {
    using T = InventoryItemType;
    switch (type) {
        case T::Thunder:
            return maxReachedLevel < 10;
        case T::Tnt:
        case T::Puzzle:
        case T::Timer:
            return maxReachedLevel < 12;
        case T::Hammer:
            return maxReachedLevel < 15;
        case T::DoubleBall:
            return maxReachedLevel < 20;
        case T::LaserBall:
            return maxReachedLevel < 25;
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
    if (!result || UserLevelDataHelper::GetCurrentLevelIndex() <= 38) {
        return;
    }
    DailyRollover::Run();
    auto record = persister.GetSaveData();
    if (!record) {
        return;
    }
    // A task claimed today (-1) stays claimed.
    DailyRollover::Raise(record->TaskAds, record->TaskHistoryAds);
    persister.SetSaveData(record, true);
}

void LevelPlayServices::BindDefaults(IDataPersister& persister) {
    LevelPlayHooks::BindUpdateWatchRewardAdsCount(
        [&persister](bool result) { UpdateWatchRewardAdsCount(result, persister); });
}

namespace {
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "LevelPlayServices", [] {
    LevelPlayServices::BindIsBoosterLocked(nullptr);
    LevelPlayServices::BindResetLastPlayedData(nullptr);
});
}  // namespace

}  // namespace game
