#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/DesktopNotifier.h"
#include "engine/android/DesktopPluginScript.h"
#include "engine/android/PluginRecords.h"
#include "engine/android/PurchaseRestorer.h"
#include "engine/android/StoreLedger.h"
#include "engine/android/VellPlugin.h"

namespace engine {

// The desktop stand-in of the native plug-in. Answers go through the callback on a thread of its
// own, after the script's delay (the init and the prices at once), in the order they were asked for: the
// init, then the product prices; each rewarded video, interstitial and purchase once. Every call that the
// real plug-in would pass on (notifications, rating prompts, analytics, advertisements, purchases) is
// appended to the records file in the data folder; local notifications are also kept with their due
// times by the notifier, which shows them on the desktop when the script asks for it. Purchases are
// kept in the store's own books (StoreLedger): one answered nowhere before the process ended is answered
// again after the next InitGame, and a non-consumable product it sold can be restored.
class DesktopVellPlugin final : public VellPlugin, public PurchaseRestorer {
public:
    DesktopVellPlugin(const std::filesystem::path& dataFolder, DesktopPluginScript script);
    ~DesktopVellPlugin() override;
    DesktopVellPlugin(const DesktopVellPlugin&) = delete;
    DesktopVellPlugin& operator=(const DesktopVellPlugin&) = delete;

    // The script may change at any time; answers already queued keep what they were given.
    void SetScript(DesktopPluginScript script);
    DesktopPluginScript Script() const;
    const std::filesystem::path& RecordsFile() const { return records_.File(); }
    const StoreLedger& Ledger() const { return ledger_; }
    // The scheduled local notifications with their due times ("notifications.json").
    DesktopNotifier& Notifier() { return notifier_; }

    // Blocks until every queued answer has been given (tests wait on it instead of on the clock).
    void WaitIdle();
    // Sends an answer nobody asked for, as a store does for a purchase finished in an earlier run or a
    // repeated notice: on the stand-in's thread, after the delay.
    void SendBuyItemResponse(bool result, const std::string& sku);
    void SendRewardedAdClosed(bool result);

    void InitGame(const std::vector<std::string>& skus, const std::vector<std::string>& nonConsumableSkus,
                  const std::vector<std::string>& subsSkus, const std::string& interstitialId,
                  const std::string& rewardedId, const std::string& appsflyerDevKey,
                  const std::string& vellAppId, const std::string& dataCollectServerUrl,
                  VellPluginCallback* callback) override;

    bool IsRewardedVideoLoaded() override;
    void ShowRewardedVideo(const std::string& adPosition) override;
    bool IsInterstitialLoaded() override;
    void ShowInterstitial(const std::string& adPosition) override;
    bool IsFullHouseAdLoaded() override;
    void ShowFullHouseAd(const std::string& adPosition) override;
    void ShowExitAd() override;
    void ShowBannerAd(const std::string& adPosition) override;
    void HideBannerAd(const std::string& adPosition) override;
    void LoadAllAds() override;
    void ShowMediationDebugger() override;
    void MoreGame() override;

    void BuyItem(const std::string& sku) override;
    bool RestorePurchase(const std::string& sku) override;
    bool IsPayUser() override;

    void RateUs() override;
    bool IsRateUs() override;

    void CreateLocalNotification(int delay, const std::string& title, bool useSound, bool useVibration,
                                 const std::string& message, int id) override;
    void CancelNotifications() override;
    std::string FCMRegistrationToken() override;
    void FCMSubscribing(const std::string& topic) override;
    void FCMUnSubscribing(const std::string& topic) override;

    bool IsPrivacyOptionsRequired() override;
    void ShowPrivacyOptions() override;

    void UMEvent(const std::string& eventId) override;
    void UMEvent(const std::string& eventId, const std::string& label) override;
    void UMEvent(const std::string& eventId, const StringMap& map) override;
    void UMStartLevel(const std::string& level) override;
    void UMFinishLevel(const std::string& level) override;
    void UMFailLevel(const std::string& level) override;
    void LevelUp(int level, const std::string& character) override;
    void FirebaseLogEvent(const std::string& eventId, const std::string& label) override;
    void EarnVirtualCurrency(const std::string& currencyName, int value) override;
    void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                              int value) override;
    void UMPay(double money, double coin, int source) override;
    void UMPay(double money, const std::string& item, int number, double price, int source) override;
    void UMUse(const std::string& item, int number, double price) override;
    void UMBuyItem(const std::string& item, int number, double price) override;
    void UMBonus(const std::string& item, int number, double price, int trigger) override;
    void UMBonus(double coin, int trigger) override;

    int GetVersionCode() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void(VellPluginCallback&)> answer;
    };

    // Queues an answer, after the script's delay when delayed (the init and the prices come at once);
    // dropped (and recorded) while no callback is known.
    void Answer(const std::string& what, std::function<void(VellPluginCallback&)> answer,
                bool delayed = true);
    void Run();

    void AnswerPurchase(std::int64_t order, bool result, const std::string& sku);

    PluginRecords records_;
    StoreLedger ledger_;
    std::vector<std::string> nonConsumableSkus_;  // as InitGame gave them
    DesktopNotifier notifier_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    DesktopPluginScript script_;
    VellPluginCallback* callback_ = nullptr;
    std::vector<Job> jobs_;  // in due order
    bool running_ = false;   // a job is being answered
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
