#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// How the desktop stand-in of the native plug-in answers: set by a test or by the development
// settings. Delays are real milliseconds on the stand-in's own thread.
struct DesktopPluginScript {
    bool initCompletes = true;      // false: "onInitOver" never comes
    int answerDelayMs = 0;          // wait before every answer
    bool rewardedReady = true;      // IsRewardedVideoLoaded
    bool rewardedCompletes = true;  // onRewardedAdClosed's result
    bool interstitialReady = true;  // IsInterstitialLoaded
    bool purchaseSucceeds = true;   // onBuyItemResponse's result
    bool rated = false;             // IsRateUs
    bool payUser = false;           // IsPayUser
    int versionCode = 1;            // GetVersionCode
    // Due local notifications are shown through the desktop's notification service.
    bool desktopNotifications = false;
    // Product id and local price text, answered through onSkuDetailsResponse after the init.
    std::vector<std::pair<std::string, std::string>> prices;
};

}  // namespace engine
