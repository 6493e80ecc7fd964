#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class VellPluginCallback;

// The native plug-in's methods on the current activity, one for each Java method, arguments in the
// Java order. Answers come back through the VellPluginCallback given to InitGame, on the plug-in's
// thread; each advertisement or purchase request is answered once, and onInitOver comes once after
// InitGame. Calls are made from the main thread.
class VellPlugin {
public:
    using StringMap = std::vector<std::pair<std::string, std::string>>;

    virtual ~VellPlugin() = default;

    // The callback must outlive the plug-in.
    virtual void InitGame(const std::vector<std::string>& skus,
                          const std::vector<std::string>& nonConsumableSkus,
                          const std::vector<std::string>& subsSkus, const std::string& interstitialId,
                          const std::string& rewardedId, const std::string& appsflyerDevKey,
                          const std::string& vellAppId, const std::string& dataCollectServerUrl,
                          VellPluginCallback* callback) = 0;

    virtual bool IsRewardedVideoLoaded() = 0;
    virtual void ShowRewardedVideo(const std::string& adPosition) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitial(const std::string& adPosition) = 0;
    virtual bool IsFullHouseAdLoaded() = 0;
    virtual void ShowFullHouseAd(const std::string& adPosition) = 0;
    virtual void ShowExitAd() = 0;
    virtual void ShowBannerAd(const std::string& adPosition) = 0;
    virtual void HideBannerAd(const std::string& adPosition) = 0;
    virtual void LoadAllAds() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void MoreGame() = 0;

    virtual void BuyItem(const std::string& sku) = 0;
    virtual bool IsPayUser() = 0;

    virtual void RateUs() = 0;
    virtual bool IsRateUs() = 0;

    virtual void CreateLocalNotification(int delay, const std::string& title, bool useSound,
                                         bool useVibration, const std::string& message, int id) = 0;
    virtual void CancelNotifications() = 0;
    virtual std::string FCMRegistrationToken() = 0;
    virtual void FCMSubscribing(const std::string& topic) = 0;
    virtual void FCMUnSubscribing(const std::string& topic) = 0;

    virtual bool IsPrivacyOptionsRequired() = 0;
    virtual void ShowPrivacyOptions() = 0;

    // Analytics.
    virtual void UMEvent(const std::string& eventId) = 0;
    virtual void UMEvent(const std::string& eventId, const std::string& label) = 0;
    // The Java side gets a java.util.HashMap filled in the map's order.
    virtual void UMEvent(const std::string& eventId, const StringMap& map) = 0;
    virtual void UMStartLevel(const std::string& level) = 0;
    virtual void UMFinishLevel(const std::string& level) = 0;
    virtual void UMFailLevel(const std::string& level) = 0;
    virtual void LevelUp(int level, const std::string& character) = 0;
    virtual void FirebaseLogEvent(const std::string& eventId, const std::string& label) = 0;
    virtual void EarnVirtualCurrency(const std::string& currencyName, int value) = 0;
    virtual void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                      int value) = 0;
    virtual void UMPay(double money, double coin, int source) = 0;
    virtual void UMPay(double money, const std::string& item, int number, double price, int source) = 0;
    virtual void UMUse(const std::string& item, int number, double price) = 0;
    virtual void UMBuyItem(const std::string& item, int number, double price) = 0;
    virtual void UMBonus(const std::string& item, int number, double price, int trigger) = 0;
    virtual void UMBonus(double coin, int trigger) = 0;

    // The package's version code from the activity's package manager.
    virtual int GetVersionCode() = 0;
};

}  // namespace engine
