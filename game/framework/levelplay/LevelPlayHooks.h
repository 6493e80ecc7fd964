#pragma once

#include <functional>

namespace game {

// What the framework sees of level play, which sits above it: level play (or the service layer's
// defaults, LevelPlayServices) binds these at start-up. Main thread only.
class LevelPlayHooks {
public:
    LevelPlayHooks() = delete;

    // LevelManager.Instance's CurrentCanvasManager.CurrentPlayPage: whether the play page's object is
    // active. False while no level manager exists (nothing bound).
    static bool IsPlayPageShown();
    static void BindPlayPageShown(std::function<bool()> isPlayPageShown);

    // LevelManager.UpdateWatchRewardAdsCount: every finished rewarded video with its outcome. Works
    // while no level manager exists; with nothing bound the outcome is logged and dropped.
    static void UpdateWatchRewardAdsCount(bool result);
    static void BindUpdateWatchRewardAdsCount(std::function<void(bool)> handler);

private:
    static inline std::function<bool()> playPageShown_;
    static inline std::function<void(bool)> watchRewardAds_;
};

}  // namespace game
