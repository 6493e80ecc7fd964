/*
 * Lets framework code ask about the play page and report rewarded videos through callbacks bound
 * elsewhere. Each slot holds one callback, so a new binding replaces the old, and a call on an
 * empty slot is reported instead of invoking an empty std::function, which would throw.
 */
#include "game/framework/levelplay/LevelPlayHooks.h"

#include "engine/core/StaticReset.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"

namespace game {

bool LevelPlayHooks::IsPlayPageShown() {
    if (!playPageShown_) {
        // The report's return value stands in for the missing answer.
        return UnboundHook::Report("LevelPlayHooks::BindPlayPageShown");
    }
    return playPageShown_();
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

namespace {
// Binding null empties both slots, which also releases whatever the callbacks captured.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "LevelPlayHooks", [] {
    LevelPlayHooks::BindPlayPageShown(nullptr);
    LevelPlayHooks::BindUpdateWatchRewardAdsCount(nullptr);
});
}  // namespace

}  // namespace game
