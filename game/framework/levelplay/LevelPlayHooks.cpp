#include "game/framework/levelplay/LevelPlayHooks.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

bool LevelPlayHooks::IsPlayPageShown() {
    return playPageShown_ ? playPageShown_() : false;
}

void LevelPlayHooks::BindPlayPageShown(std::function<bool()> isPlayPageShown) {
    playPageShown_ = std::move(isPlayPageShown);
}

void LevelPlayHooks::UpdateWatchRewardAdsCount(bool result) {
    if (!watchRewardAds_) {
        LogManager::Warning(LogTags::ADVERTISEMENT,
                            "LevelPlayHooks > No level play bound; rewarded video {0} not counted", result);
        return;
    }
    watchRewardAds_(result);
}

void LevelPlayHooks::BindUpdateWatchRewardAdsCount(std::function<void(bool)> handler) {
    watchRewardAds_ = std::move(handler);
}

}  // namespace game
