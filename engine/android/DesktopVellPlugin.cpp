/*
 * Stands in for the native plug-in by writing calls to the records and answering from a script
 * instead of a store or an advertising service. The getters read a copy of the script, while calls
 * that need an answer queue a job through Answer, which the thread in Run takes in due order and
 * hands to the callback InitGame stored. One mutex guards the script, the callback, the queue and
 * the list of non-consumable products, and it is released while a callback runs. InitGame has to
 * come first: until then answers are recorded as unanswered rather than queued.
 */
#include "engine/android/DesktopVellPlugin.h"

#include <algorithm>

#include "engine/android/FreedesktopNotifications.h"
#include "engine/android/VellPluginCallback.h"

namespace engine {

using nlohmann::json;

// The thread is started last, when the members it uses are built. Notifications are watched only
// if this first script asks for it; SetScript does not start or stop the watching.
DesktopVellPlugin::DesktopVellPlugin(const std::filesystem::path& dataFolder, DesktopPluginScript script)
    : records_(dataFolder / PluginRecords::kFileName),
      ledger_(dataFolder / StoreLedger::kFileName),
      notifier_(dataFolder, {}, std::make_unique<FreedesktopNotifications>("")),
      script_(std::move(script)) {
    if (script_.desktopNotifications) {
        notifier_.StartWatching();
    }
    thread_ = std::thread([this] { Run(); });
}

// An answer under way is finished and the rest are dropped. Joining here, before the members are
// destroyed, keeps the ledger valid for a running job. The destructor must not run inside a
// callback, as the thread would then join itself.
DesktopVellPlugin::~DesktopVellPlugin() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DesktopVellPlugin::SetScript(DesktopPluginScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

DesktopPluginScript DesktopVellPlugin::Script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

void DesktopVellPlugin::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A job leaves the queue before it is answered, so running_ has to be checked as well. Inside
    // a callback running_ is still true, so waiting there would block the very thread that has to
    // clear it.
    idle_.wait(lock, [this] { return (jobs_.empty() && !running_) || stopping_; });
}

void DesktopVellPlugin::Answer(const std::string& what, std::function<void(VellPluginCallback&)> answer,
                               bool delayed) {
    {
        std::lock_guard lock(mutex_);
        if (callback_ != nullptr) {
            const int delayMs = delayed ? std::max(0, script_.answerDelayMs) : 0;
            const Job job{Clock::now() + std::chrono::milliseconds(delayMs), std::move(answer)};
            // upper_bound inserts behind jobs with the same due time, which keeps the order of
            // asking. With jobs due at 100 and 300, a new one due at 100 goes second, and so does
            // one due at 200.
            const auto at = std::upper_bound(jobs_.begin(), jobs_.end(), job.due,
                                             [](Clock::time_point due, const Job& j) { return due < j.due; });
            jobs_.insert(at, job);
            // The thread may be sleeping until a later due time and must look at the new front.
            wake_.notify_all();
            return;
        }
    }
    records_.Append("unanswered", {{"what", what}, {"reason", "InitGame was not called"}});
}

// Holds the mutex except while waiting or answering. Each wake-up starts the loop again from the
// top, so a stop, an earlier job or a spurious wake-up needs no case of its own.
void DesktopVellPlugin::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) {
            // Paid orders whose answers are dropped here are not lost: they were not marked as
            // answered, so the ledger still has them for the next InitGame.
            jobs_.clear();
            idle_.notify_all();
            return;
        }
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        // A copy: Answer may insert while the lock is released and move the vector's elements.
        const Clock::time_point due = jobs_.front().due;
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        // Taken out before unlocking, because Answer may insert in front of it during the
        // callback.
        Job job = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        running_ = true;
        VellPluginCallback* callback = callback_;
        // The callback may call the plug-in again, for example BuyItem, which locks the same mutex
        // and would deadlock if it were held here.
        lock.unlock();
        job.answer(*callback);
        lock.lock();
        running_ = false;
    }
}

// Goes around the ledger: no order is recorded or marked, unlike BuyItem.
void DesktopVellPlugin::SendBuyItemResponse(bool result, const std::string& sku) {
    Answer("onBuyItemResponse", [result, sku](VellPluginCallback& c) { c.onBuyItemResponse(result, sku); });
}

void DesktopVellPlugin::SendRewardedAdClosed(bool result) {
    Answer("onRewardedAdClosed",
           [result](VellPluginCallback& c) { c.onRewardedAdClosed(result, "desktop"); });
}

void DesktopVellPlugin::InitGame(const std::vector<std::string>& skus,
                                 const std::vector<std::string>& nonConsumableSkus,
                                 const std::vector<std::string>& subsSkus, const std::string& interstitialId,
                                 const std::string& rewardedId, const std::string& appsflyerDevKey,
                                 const std::string& vellAppId, const std::string& dataCollectServerUrl,
                                 VellPluginCallback* callback) {
    // Ids and keys are settings of the build: record that they arrived, never their values.
    records_.Append("InitGame", {{"skus", skus},
                                 {"nonConsumableSkus", nonConsumableSkus},
                                 {"subsSkus", subsSkus},
                                 {"interstitialIdSet", !interstitialId.empty()},
                                 {"rewardedIdSet", !rewardedId.empty()},
                                 {"appsflyerDevKeySet", !appsflyerDevKey.empty()},
                                 {"vellAppIdSet", !vellAppId.empty()},
                                 {"dataCollectServerUrl", dataCollectServerUrl}});
    DesktopPluginScript script;
    {
        std::lock_guard lock(mutex_);
        callback_ = callback;
        script = script_;
        nonConsumableSkus_ = nonConsumableSkus;
    }
    // The callback is kept all the same, so later videos and purchases are still answered; the
    // prices and the redelivery are left out.
    if (!script.initCompletes) {
        return;
    }
    Answer(
        "onInitOver", [](VellPluginCallback& c) { c.onInitOver(); }, false);
    std::vector<std::string> all = skus;
    all.insert(all.end(), nonConsumableSkus.begin(), nonConsumableSkus.end());
    all.insert(all.end(), subsSkus.begin(), subsSkus.end());
    std::vector<std::optional<std::string>> ids;
    std::vector<std::optional<std::string>> prices;
    // Only products the game asked for are priced, in the script's order. If the game asks for a
    // and b and the script prices b and c, ids holds b alone, with its price at the same index.
    for (const auto& [id, price] : script.prices) {
        if (std::find(all.begin(), all.end(), id) != all.end()) {
            ids.emplace_back(id);
            prices.emplace_back(price);
        }
    }
    if (!ids.empty()) {
        Answer(
            "onSkuDetailsResponse",
            [ids, prices](VellPluginCallback& c) { c.onSkuDetailsResponse(ids, prices); }, false);
    }
    // Purchases paid for and never answered (the game ended first) are answered now, as a store
    // delivers its unfinished purchases at the next start; an unpaid one has nothing to deliver.
    for (const StoreLedger::Order& order : ledger_.Unanswered()) {
        if (order.paid) {
            records_.Append("RedeliverPurchase", {{"sku", order.sku}, {"order", order.id}});
            // Redelivered as a success after the script's delay, whatever purchaseSucceeds says
            // now.
            AnswerPurchase(order.id, true, order.sku);
        } else {
            ledger_.MarkAnswered(order.id);
        }
    }
}

// Lets the ledger follow the answer: if the job is dropped, because no callback is known or the
// thread stops, MarkAnswered does not run and the order stays open.
void DesktopVellPlugin::AnswerPurchase(std::int64_t order, bool result, const std::string& sku) {
    // The order counts as answered once the game's callback has it, not before.
    Answer("onBuyItemResponse", [this, order, result, sku](VellPluginCallback& c) {
        c.onBuyItemResponse(result, sku);
        ledger_.MarkAnswered(order);
    });
}

bool DesktopVellPlugin::IsRewardedVideoLoaded() {
    return Script().rewardedReady;
}

void DesktopVellPlugin::ShowRewardedVideo(const std::string& adPosition) {
    const auto script = Script();
    // The result is fixed at the call. A video that is not ready still gets its answer, with
    // false, so the game is not left waiting.
    const bool watched = script.rewardedReady && script.rewardedCompletes;
    records_.Append("ShowRewardedVideo", {{"placement", adPosition}, {"watched", watched}});
    Answer("onRewardedAdClosed",
           [watched](VellPluginCallback& c) { c.onRewardedAdClosed(watched, "desktop"); });
}

bool DesktopVellPlugin::IsInterstitialLoaded() {
    return Script().interstitialReady;
}

void DesktopVellPlugin::ShowInterstitial(const std::string& adPosition) {
    records_.Append("ShowInterstitial", {{"placement", adPosition}});
    Answer("onInterstitialAdClosed", [](VellPluginCallback& c) { c.onInterstitialAdClosed("desktop"); });
}

// Shares interstitialReady with the plain interstitial; the script has no flag of its own for this
// kind.
bool DesktopVellPlugin::IsFullHouseAdLoaded() {
    return Script().interstitialReady;
}

void DesktopVellPlugin::ShowFullHouseAd(const std::string& adPosition) {
    records_.Append("ShowFullHouseAd", {{"placement", adPosition}});
    Answer("onInterstitialAdClosed", [](VellPluginCallback& c) { c.onInterstitialAdClosed("desktop"); });
}

void DesktopVellPlugin::ShowExitAd() {
    records_.Append("ShowExitAd");
    Answer("OnExitAdClosed", [](VellPluginCallback& c) { c.OnExitAdClosed(); });
}

// Banners are recorded and give no answer, so nothing is queued for them.
void DesktopVellPlugin::ShowBannerAd(const std::string& adPosition) {
    records_.Append("ShowBannerAd", {{"placement", adPosition}});
}

void DesktopVellPlugin::HideBannerAd(const std::string& adPosition) {
    records_.Append("HideBannerAd", {{"placement", adPosition}});
}

void DesktopVellPlugin::LoadAllAds() {
    records_.Append("LoadAllAds");
}

void DesktopVellPlugin::ShowMediationDebugger() {
    records_.Append("ShowMediationDebugger");
}

void DesktopVellPlugin::MoreGame() {
    records_.Append("MoreGame");
}

void DesktopVellPlugin::BuyItem(const std::string& sku) {
    const bool succeeds = Script().purchaseSucceeds;
    records_.Append("BuyItem", {{"sku", sku}, {"succeeds", succeeds}});
    // Record runs before Answer is entered, so the order is in the books before its answer can be
    // given.
    AnswerPurchase(ledger_.Record(sku, succeeds), succeeds, sku);
}

bool DesktopVellPlugin::RestorePurchase(const std::string& sku) {
    bool nonConsumable = false;
    {
        std::lock_guard lock(mutex_);
        nonConsumable =
            std::find(nonConsumableSkus_.begin(), nonConsumableSkus_.end(), sku) != nonConsumableSkus_.end();
    }
    // Needs both the list from the latest InitGame and a sale in the ledger; before InitGame the
    // list is empty and nothing can be restored.
    const bool restored = nonConsumable && ledger_.Sold(sku);
    records_.Append("RestorePurchase", {{"sku", sku}, {"restored", restored}});
    if (restored) {
        // Plain Answer rather than AnswerPurchase, as this call opens no order that would have to
        // be marked.
        Answer("onBuyItemResponse", [sku](VellPluginCallback& c) { c.onBuyItemResponse(true, sku); });
    }
    return restored;
}

bool DesktopVellPlugin::IsPayUser() {
    return Script().payUser;
}

void DesktopVellPlugin::RateUs() {
    records_.Append("RateUs");
    std::lock_guard lock(mutex_);
    // Makes IsRateUs true from now on, until SetScript replaces the whole script.
    script_.rated = true;
}

bool DesktopVellPlugin::IsRateUs() {
    return Script().rated;
}

void DesktopVellPlugin::CreateLocalNotification(int delay, const std::string& title, bool useSound,
                                                bool useVibration, const std::string& message, int id) {
    records_.Append("CreateLocalNotification", {{"delay", delay},
                                                {"title", title},
                                                {"useSound", useSound},
                                                {"useVibration", useVibration},
                                                {"message", message},
                                                {"id", id}});
    // Schedule takes no sound or vibration setting, so those two are kept in the records only.
    notifier_.Schedule(delay, title, message, id);
}

void DesktopVellPlugin::CancelNotifications() {
    records_.Append("CancelNotifications");
    notifier_.CancelAll();
}

std::string DesktopVellPlugin::FCMRegistrationToken() {
    return {};
}

void DesktopVellPlugin::FCMSubscribing(const std::string& topic) {
    records_.Append("FCMSubscribing", {{"topic", topic}});
}

void DesktopVellPlugin::FCMUnSubscribing(const std::string& topic) {
    records_.Append("FCMUnSubscribing", {{"topic", topic}});
}

bool DesktopVellPlugin::IsPrivacyOptionsRequired() {
    return false;
}

void DesktopVellPlugin::ShowPrivacyOptions() {
    records_.Append("ShowPrivacyOptions");
}

void DesktopVellPlugin::UMEvent(const std::string& eventId) {
    records_.Append("UMEvent", {{"eventId", eventId}});
}

void DesktopVellPlugin::UMEvent(const std::string& eventId, const std::string& label) {
    records_.Append("UMEvent", {{"eventId", eventId}, {"label", label}});
}

void DesktopVellPlugin::UMEvent(const std::string& eventId, const StringMap& map) {
    // An array of pairs keeps the map's order, as the Java HashMap is filled.
    json pairs = json::array();
    for (const auto& [key, value] : map) {
        // For a=1 and b=2 the record holds [["a","1"],["b","2"]]; an empty map gives an empty
        // array, not null.
        pairs.push_back(json::array({key, value}));
    }
    records_.Append("UMEvent", {{"eventId", eventId}, {"map", pairs}});
}

void DesktopVellPlugin::UMStartLevel(const std::string& level) {
    records_.Append("UMStartLevel", {{"level", level}});
}

void DesktopVellPlugin::UMFinishLevel(const std::string& level) {
    records_.Append("UMFinishLevel", {{"level", level}});
}

void DesktopVellPlugin::UMFailLevel(const std::string& level) {
    records_.Append("UMFailLevel", {{"level", level}});
}

void DesktopVellPlugin::LevelUp(int level, const std::string& character) {
    records_.Append("LevelUp", {{"level", level}, {"character", character}});
}

void DesktopVellPlugin::FirebaseLogEvent(const std::string& eventId, const std::string& label) {
    records_.Append("FirebaseLogEvent", {{"eventId", eventId}, {"label", label}});
}

void DesktopVellPlugin::EarnVirtualCurrency(const std::string& currencyName, int value) {
    records_.Append("EarnVirtualCurrency", {{"currencyName", currencyName}, {"value", value}});
}

void DesktopVellPlugin::SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                             int value) {
    records_.Append("SpendVirtualCurrency",
                    {{"itemName", itemName}, {"currencyName", currencyName}, {"value", value}});
}

// Recorded under the same name as the overload below; the fields tell them apart, coin here, item
// and number there. The UMBonus pair works the same way.
void DesktopVellPlugin::UMPay(double money, double coin, int source) {
    records_.Append("UMPay", {{"money", money}, {"coin", coin}, {"source", source}});
}

void DesktopVellPlugin::UMPay(double money, const std::string& item, int number, double price, int source) {
    records_.Append(
        "UMPay",
        {{"money", money}, {"item", item}, {"number", number}, {"price", price}, {"source", source}});
}

void DesktopVellPlugin::UMUse(const std::string& item, int number, double price) {
    records_.Append("UMUse", {{"item", item}, {"number", number}, {"price", price}});
}

void DesktopVellPlugin::UMBuyItem(const std::string& item, int number, double price) {
    records_.Append("UMBuyItem", {{"item", item}, {"number", number}, {"price", price}});
}

void DesktopVellPlugin::UMBonus(const std::string& item, int number, double price, int trigger) {
    records_.Append("UMBonus", {{"item", item}, {"number", number}, {"price", price}, {"trigger", trigger}});
}

void DesktopVellPlugin::UMBonus(double coin, int trigger) {
    records_.Append("UMBonus", {{"coin", coin}, {"trigger", trigger}});
}

int DesktopVellPlugin::GetVersionCode() {
    return Script().versionCode;
}

}  // namespace engine
