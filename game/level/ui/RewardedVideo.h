#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The one road of every video button of level play (the windows, the booster bar) and the meta game:
// ask whether a video is ready, show it at a placement, and grant only in its callback. The toasts' texts are
// the translations of "NoAds" and "NoCompleteViewAds".
class RewardedVideo {
public:
    static constexpr std::string_view kNoAds = "NoAds";
    static constexpr std::string_view kNotWatched = "NoCompleteViewAds";
    // The level windows' other refusals, shown the same way.
    static constexpr std::string_view kLevelReadFailed = "LevelReadFailed";
    static constexpr std::string_view kLivesFull = "LivesAlreadyFull";

    static bool IsReady();
    // Shows the video when one is ready (true) and calls onResult with whether it was watched to the end.
    static bool Show(std::string_view placement, std::function<void(bool watched)> onResult);
    static std::string Text(std::string_view key);
    // The translated toast of key in the dialog manager's full-screen layer.
    static void ToastInFullScreen(std::string_view key);
};

}  // namespace game
