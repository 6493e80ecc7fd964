#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/android/VellPlugin.h"
#include "engine/android/VellPluginCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "game/framework/sdk/PurchaseInbox.h"

namespace engine {
class Transform;
}

namespace game {

// The one bridge to the native plug-in: advertisements, store purchases and prices, notifications,
// the rating prompt, analytics and device identifiers. One instance for the run, kept across scene
// loads; a later copy removes itself. The plug-in answers on its own thread; its answers are stored
// and delivered here on the main thread once a frame: interstitial, rewarded video, purchases, exit ad.
//
// Every request is answered to its caller at most once. One purchase per product can be pending at a
// time, across the whole game: a second request for it is refused (BuyItem returns false and asks the
// plug-in nothing); purchases of different products wait side by side, and each answer reaches the
// request of the product it names. A successful purchase that no request is waiting for (a late answer,
// a purchase of an earlier run, a restored one) goes to the purchase path bound with
// BindUnclaimedPurchase, once, and a repeat of an answer already handed on credits nothing. A paid
// answer is written to the purchase inbox on the plug-in's thread before the store hears it was
// delivered, and leaves it once its request's callback or the purchase path has credited it; what a kill
// leaves there goes to the purchase path at the next start.
class VellGameSDK final : public engine::Component {
public:
    using PluginFactory = std::function<std::unique_ptr<engine::VellPlugin>()>;
    using StringMap = engine::VellPlugin::StringMap;

    struct PurchaseAnswer {
        bool result = false;
        std::string sku;
        std::int64_t inboxId = 0;  // 0: not kept (a failure, or no data folder)
    };

    // The plug-in's callback object: runs on the plug-in's thread, stores the answers under one lock.
    class AndroidPluginCallback final : public engine::VellPluginCallback {
    public:
        explicit AndroidPluginCallback(VellGameSDK& owner) : owner_(owner) {}

        void onInitOver() override;
        void onInterstitialAdClosed(const std::string& mediationAdapter) override;
        void onRewardedAdClosed(bool result, const std::string& mediationAdapter) override;
        void onBuyItemResponse(bool result, const std::string& sku) override;
        void onSkuDetailsResponse(const std::vector<std::optional<std::string>>& productIds,
                                  const std::vector<std::optional<std::string>>& hardCurrencies) override;
        void onSubsItemStateUpdate(const std::string& sku, bool isAutoRenewing,
                                   int64_t purchaseTime) override;
        void OnExitAdClosed() override;

        std::atomic<bool> isInitOver{false};

    private:
        friend class VellGameSDK;

        VellGameSDK& owner_;
        std::mutex mutex_;
        bool callInterstitialAdAction = false;
        bool callRewardAdAction = false;
        bool callExitAdAction = false;
        bool rewardResult = false;
        // Every purchase answer in arrival order, so two in one frame are both handed on; a paid one
        // with its id in the inbox.
        std::deque<PurchaseAnswer> purchaseAnswers;
    };

    // Settings of the build (ApplyBuildSettings fills them).
    std::string androidAdMobInterstitialId;
    std::string androidAdMobRewardedId;
    std::string iosAdMobInterstitialId;
    std::string iosAdMobRewardedId;
    std::string appsflyerDevKey;
    std::string androidVellAppId;
    std::string iosVellAppId;
    std::string dataCollectServerUrl;
    bool IsDebug = false;
    std::vector<std::string> SKUS;
    std::vector<std::string> NON_CONSUMABLE_SKUS;
    std::vector<std::string> SUBS_SKUS;

    bool isFirstRun = false;
    engine::DateTime lastPlayed;
    engine::DateTime installed;

    // The "no plug-in" switch: false makes every call behave as on a platform without the plug-in
    // (videos and purchases answer false at once).
    bool _useNativeSDK = true;
    // How long creation waits for the plug-in's init, in 1 ms looks; then the game goes on without it.
    int initTimeoutMs = 3000;
    // One look's pause while waiting for the init (tests replace it).
    std::function<void()> initSleep;

    // Makes the object "VellGameSDK" with the component, its settings read from the build settings.
    static VellGameSDK* Create(engine::Transform* parent = nullptr);
    // Fills the settings fields, the switch and the init bound from the build settings.
    void ApplyBuildSettings();

    // The registered instance, or null.
    static VellGameSDK* Instance();

    // What the bridge needs from its platform and from the layers above, bound at start-up:
    // the plug-in (none bound: no plug-in, as on a desktop without the stand-in), the VIP time left in
    // seconds (interstitials are skipped while it runs), the tuning table's debug switch (rewarded
    // videos count as watched at once) and the purchase path for purchases no request waits for.
    static void BindPlatform(PluginFactory factory);
    static void BindVipTimeRemaining(std::function<double()> secondsLeft);
    static void BindRewardDebug(std::function<bool()> isDebug);
    // The handler returns false while it cannot credit for good yet (the purchase is kept and handed
    // again next frame).
    static void BindUnclaimedPurchase(std::function<bool(const std::string& sku)> handler);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Whether calls reach the plug-in.
    bool PluginInUse() const { return _useNativeSDK && mAndroidJavaObject != nullptr; }
    // Whether the callback object exists (the plug-in's init went through).
    bool IsInitOver() const { return mAndroidPluginCallback != nullptr && PluginInUse(); }
    engine::VellPlugin* Plugin() const { return mAndroidJavaObject.get(); }

    bool IsRewardedVideoLoaded();
    void ShowRewardedVideo(std::string_view adPositon, std::function<void(bool)> callback);
    bool IsInterstitialLoaded();
    void ShowInterstitial(std::string_view adPositon, std::function<void(bool)> callback);
    bool IsFullHouseAdLoaded();
    void ShowFullHouseAd(std::string_view adPositon, std::function<void(bool)> callback);
    void ShowExitAd(std::function<void()> callback);
    void ShowBannerAd(std::string_view adPositon);
    void HideBannerAd(std::string_view adPositon);
    void LoadAllAds();
    void MoreGame();
    void ShowMediationDebugger();

    // False when a purchase of the product is pending already: nothing is asked, the callback is
    // dropped. Without the plug-in the callback gets (false, sku) at once.
    bool BuyItem(const std::string& sku, std::function<void(bool, const std::string&)> callback);
    bool IsPurchasePending(const std::string& sku) const { return buyItemActions.contains(sku); }
    bool IsPayUser();
    void RateUs();
    bool IsRateUs();

    void CreateLocalNotification(int delay, const std::string& title, bool useSound, bool useVibration,
                                 const std::string& message, int id);
    void CancelNotifications();
    std::string FCMRegistrationToken();
    void FCMSubscribing(const std::string& topic);
    void FCMUnSubscribing(const std::string& topic);
    bool IsPrivacyOptionsRequired();
    void ShowPrivacyOptions();

    void Event(const std::string& eventId);
    void Event(const std::string& eventId, const std::string& label);
    void Event(const std::string& eventId, const StringMap& map);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level);
    void FailLevel(const std::string& level);
    void LevelUp(int level, const std::string& character);
    void FirebaseLogEvent(const std::string& eventId, const std::string& label);
    void EarnVirtualCurrency(const std::string& currencyName, int value);
    void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName, int value);
    void UMPay(double money, double coin);
    void UMPay(double money, const std::string& item, double price);
    void UMUse(const std::string& item, int number, double price);
    void UMBuyItem(const std::string& item, int number, double price);
    void UMBonus(const std::string& item, int number, double price, int trigger);
    void UMBonus(double coin, int trigger);
    int GetVersionCode();
    std::string Iug() const { return {}; }
    void UpdateInterstitialInterval(int X);
    void RequestATTAuth(std::function<void(int)> callback) {
        getAuthorizationStatusAction = std::move(callback);
    }
    void RegisterNotification() {}

    // Receivers called by name from native code with tab-separated fields (the iOS side; the Android
    // plug-in answers through the callback object). Their answers go the same ways as the callback's.
    void onInitGame(const std::string& message);
    void onInterstitialAdClosed(const std::string& message);
    void onRewardedAdClosed(const std::string& message);
    void onBuyItemResponse(const std::string& message);
    void OnRequstProductInfoResponse(const std::string& message);
    void GetAuthorizationStatus(const std::string& message);
    // Waits RestoreWait seconds; then a store that keeps its books (the desktop stand-in) answers again
    // a non-consumable product it sold, through the purchase path. The native plug-in restores itself.
    void RestorerPurchase(const std::string& sku);
    static constexpr float RestoreWait = 3.f;

    // The store's local price of a product, when the plug-in gave one (the first price stays).
    std::optional<std::string> GetOnlinePrice(const std::string& productId) const;
    std::map<std::string, std::string> OnlinePrices() const;

    // "adver_id_" / "device_id_" and the platform's device identifier.
    static std::string GetAdvertisingId();
    static std::string GetNativeDeviceId();
    static std::string GetUuid();

    // Flat JSON of a text map in its order: {"k": "v","k2": "v2"}. Keys and values are escaped.
    static std::string MyDictionaryToJson(const StringMap& map);

private:
    void DebugLine(std::string_view message) const;
    void OpenInbox();
    void InitPlugin();
    void WaitForInit();
    void ReadPlayDates();
    void DeliverPurchase(const PurchaseAnswer& answer);
    void Delivered(std::int64_t inboxId);
    void HandUnclaimed();
    engine::Routine RestoreAfterWait(std::string sku);

    // Made before the plug-in and gone after it: the plug-in's thread writes to it.
    std::unique_ptr<PurchaseInbox> inbox_;
    std::unique_ptr<AndroidPluginCallback> mAndroidPluginCallback;
    // Destroyed before the callback object: its thread may still be calling it.
    std::unique_ptr<engine::VellPlugin> mAndroidJavaObject;

    std::function<void(bool)> showInterstitialAdAction;
    std::function<void(bool)> showRewardAdAction;
    // The pending purchase callback of each product asked for.
    std::map<std::string, std::function<void(bool, const std::string&)>> buyItemActions;
    std::function<void()> exitAdAction;
    std::function<void(int)> getAuthorizationStatusAction;
    // Products whose successful purchase was handed on since their last request: a repeat is dropped.
    std::set<std::string> answeredPurchases;
    // Successful purchases waiting for the purchase path to take them, with their inbox ids.
    std::vector<std::pair<std::int64_t, std::string>> unclaimedPurchases;

    mutable std::mutex pricesMutex_;
    std::map<std::string, std::string> onlinePrices_;

    bool registered_ = false;
};

}  // namespace game
