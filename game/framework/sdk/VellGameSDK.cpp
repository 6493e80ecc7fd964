/*
 * Connects the game to the native plug-in for advertisements, purchases, notifications and
 * analytics. Plug-in callbacks arrive on another thread and merely raise flags or queue answers
 * under a mutex; Update collects them once a frame and runs the game's callbacks on the main
 * thread. A paid answer is written to the purchase inbox first and leaves it once a waiting
 * request or the bound purchase handler has dealt with it. Awake opens the inbox, creates the
 * plug-in and waits for its init. Without a plug-in, operations do nothing or give a fixed answer.
 */
#include "game/framework/sdk/VellGameSDK.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/android/DeviceIdentifier.h"
#include "engine/android/PurchaseRestorer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/crypto/Random.h"
#include "engine/routine/Yield.h"
#include "game/framework/Constants.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/PlayerPrefsKey.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

namespace {

// Hooks the rest of the game supplies, kept apart from the component so they can be bound before
// one exists. An empty function counts as not bound.
struct Bindings {
    engine::Ref<VellGameSDK> instance;
    VellGameSDK::PluginFactory platform;
    std::function<double()> vipSecondsLeft;
    std::function<bool()> rewardDebug;
    std::function<bool(const std::string&)> unclaimedPurchase;
};

Bindings& State() {
    static Bindings bindings;
    return bindings;
}

// Splits at commas, trims spaces and tabs, and drops empty items: " a, ,b " gives "a" and "b", and
// an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound includes the end of the text: after "a," start equals the size, substr there is
    // legal and yields an empty item, which is dropped before the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        if (first != std::string::npos) {
            out.push_back(item.substr(first, last - first + 1));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return out;
}

// The fallback is handed to the settings lookup as text. A value other than "true" or "1", such as
// "yes" or "True", reads as false even when the fallback is true.
bool SettingFlag(const char* key, bool fallback) {
    const std::string value = BuildSettings::Get(key, fallback ? "true" : "false");
    return value == "true" || value == "1";
}

// A date-time written by WriteDate, read back to the same instant; nullopt for any other text.
std::optional<engine::DateTime> ReadDate(const std::string& text) {
    // All eight conversions must succeed, the closing Z among them. The fraction is added as ticks
    // without scaling, so it relies on all seven digits being written: ".1234567Z" adds 1234567
    // ticks.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    long long fraction = 0;
    char zone = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%7lld%c", &year, &month, &day, &hour, &minute,
                    &second, &fraction, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    // The pattern accepts digits that form no calendar date, such as month 13; an exception from
    // the date type becomes nullopt like any other bad text.
    try {
        return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc)
            .AddTicks(fraction);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string WriteDate(const engine::DateTime& utc) {
    return utc.ToString("o");
}

// Asked of the platform once per data folder; without a data folder it lasts for this run only.
std::string DeviceId() {
    static std::string folder;
    static std::string id;
    const std::string& current = Constants::PersistentDataPath();
    // The folder is compared as well as the id, so an id made up while no folder was known is
    // replaced as soon as one is set.
    if (id.empty() || folder != current) {
        folder = current;
        id = current.empty() ? engine::crypto::NewUuid(engine::crypto::UuidFormat::Digits)
                             : engine::DeviceIdentifier::Get(current);
    }
    return id;
}

}  // namespace

// ---- callback object (plug-in thread) ----

void VellGameSDK::AndroidPluginCallback::onInitOver() {
    owner_.DebugLine("callback onInitOver");
    // The release store pairs with the acquire load in WaitForInit: whatever the plug-in thread
    // wrote before this is visible to the main thread once it sees true.
    isInitOver.store(true, std::memory_order_release);
}

void VellGameSDK::AndroidPluginCallback::onInterstitialAdClosed(const std::string&) {
    owner_.DebugLine("callback onInterstitialAdClosed");
    std::lock_guard lock(mutex_);
    // Only a flag is raised, since the game's callback must not run on this thread. Update
    // consumes it when a callback is waiting.
    callInterstitialAdAction = true;
}

void VellGameSDK::AndroidPluginCallback::onRewardedAdClosed(bool result, const std::string&) {
    owner_.DebugLine(std::string("callback onRewardedAdClosed: ") + (result ? "True" : "False"));
    // Result and flag change under one lock, so Update cannot pair a new flag with the previous
    // video's result.
    std::lock_guard lock(mutex_);
    rewardResult = result;
    callRewardAdAction = true;
}

void VellGameSDK::AndroidPluginCallback::onBuyItemResponse(bool result, const std::string& sku) {
    owner_.DebugLine("callback onBuyItemSuccess: " + sku);
    // On disk before the store hears the answer was delivered: a kill from here on loses nothing.
    const std::int64_t id = result && owner_.inbox_ ? owner_.inbox_->Add(sku) : 0;
    // The inbox has its own lock and is written before this one is taken, so Update does not wait
    // on the disk. An id of 0 marks an answer without an inbox entry: a failed purchase, or a run
    // without a data folder. Answers are queued rather than flagged because several can arrive
    // within one frame.
    std::lock_guard lock(mutex_);
    purchaseAnswers.push_back({result, sku, id});
}

void VellGameSDK::AndroidPluginCallback::onSkuDetailsResponse(
    const std::vector<std::optional<std::string>>& productIds,
    const std::vector<std::optional<std::string>>& hardCurrencies) {
    owner_.DebugLine("callback onSkuDetailsResponse: " + std::to_string(productIds.size()));
    std::lock_guard lock(owner_.pricesMutex_);
    // The two lists are matched by index, up to the length of the shorter one.
    for (std::size_t i = 0; i < productIds.size() && i < hardCurrencies.size(); ++i) {
        if (!productIds[i] || !hardCurrencies[i]) {
            owner_.DebugLine("callback onSkuDetailsResponse Error: " + productIds[i].value_or(""));
            continue;
        }
        // emplace keeps an existing entry, so the first price received for a product stays for the
        // life of this object.
        owner_.onlinePrices_.emplace(*productIds[i], *hardCurrencies[i]);
    }
}

// Subscription news is only logged; nothing is stored or passed on.
void VellGameSDK::AndroidPluginCallback::onSubsItemStateUpdate(const std::string&, bool isAutoRenewing,
                                                               int64_t purchaseTime) {
    owner_.DebugLine("callback onSubsItemStateUpdate " + std::to_string(purchaseTime) + "_" +
                     (isAutoRenewing ? "True" : "False"));
}

void VellGameSDK::AndroidPluginCallback::OnExitAdClosed() {
    owner_.DebugLine("callback OnExitAdClosed");
    std::lock_guard lock(mutex_);
    callExitAdAction = true;
}

// ---- set-up ----

VellGameSDK* VellGameSDK::Create(engine::Transform* parent) {
    VellGameSDK* sdk = nullptr;
    // Awake uses the debug flag, the product lists and the ids, so the settings are applied within
    // the same Build as the AddComponent call.
    engine::Engine::Get().Build([&] {
        auto* object = engine::GameObject::Create("VellGameSDK", parent);
        sdk = object->AddComponent<VellGameSDK>();
        sdk->ApplyBuildSettings();
    });
    return sdk;
}

void VellGameSDK::ApplyBuildSettings() {
    androidAdMobInterstitialId = BuildSettings::Get(BuildSettings::kAndroidAdMobInterstitialId);
    androidAdMobRewardedId = BuildSettings::Get(BuildSettings::kAndroidAdMobRewardedId);
    iosAdMobInterstitialId = BuildSettings::Get(BuildSettings::kIosAdMobInterstitialId);
    iosAdMobRewardedId = BuildSettings::Get(BuildSettings::kIosAdMobRewardedId);
    appsflyerDevKey = BuildSettings::Get(BuildSettings::kAppsflyerDevKey);
    androidVellAppId = BuildSettings::Get(BuildSettings::kAndroidVellAppId);
    iosVellAppId = BuildSettings::Get(BuildSettings::kIosVellAppId);
    dataCollectServerUrl = BuildSettings::Get(BuildSettings::kDataCollectServerUrl);
    IsDebug = SettingFlag(BuildSettings::kPluginDebug, false);
    SKUS = SplitList(BuildSettings::Get(BuildSettings::kStoreSkus));
    NON_CONSUMABLE_SKUS = SplitList(BuildSettings::Get(BuildSettings::kStoreNonConsumableSkus));
    SUBS_SKUS = SplitList(BuildSettings::Get(BuildSettings::kStoreSubsSkus));
    _useNativeSDK = SettingFlag(BuildSettings::kPluginUseNative, true);
    // Text without a leading number, or one too large for int, falls back to 3000. Zero or a
    // negative bound is accepted and makes WaitForInit look once without sleeping.
    try {
        initTimeoutMs = std::stoi(BuildSettings::Get(BuildSettings::kPluginInitTimeoutMs, "3000"));
    } catch (const std::exception&) {
        LogManager::Error(LogTags::VellGameSDK,
                          "VellGameSDK > The plug-in init bound is no number; using 3000 ms");
        initTimeoutMs = 3000;
    }
}

// Null before Awake has run, after the registered component is destroyed and after a static reset,
// so callers must check.
VellGameSDK* VellGameSDK::Instance() {
    return State().instance.get();
}

// Must be bound before Awake: InitPlugin asks for the factory once and does not try again.
void VellGameSDK::BindPlatform(PluginFactory factory) {
    State().platform = std::move(factory);
}

void VellGameSDK::BindVipTimeRemaining(std::function<double()> secondsLeft) {
    State().vipSecondsLeft = std::move(secondsLeft);
}

void VellGameSDK::BindRewardDebug(std::function<bool()> isDebug) {
    State().rewardDebug = std::move(isDebug);
}

// Can be bound at any time; purchases nobody has claimed wait in the list until a handler is
// there.
void VellGameSDK::BindUnclaimedPurchase(std::function<bool(const std::string&)> handler) {
    State().unclaimedPurchase = std::move(handler);
}

void VellGameSDK::DebugLine(std::string_view message) const {
    if (IsDebug) {
        LogManager::Debug(LogTags::VellGameSDK, "VellGmae {0}", std::string(message));
    }
}

void VellGameSDK::Awake() {
    DebugLine("Start initialization");
    // Stands before InitPlugin because the collection address is passed to the plug-in there.
    if (IsDebug) {
        dataCollectServerUrl = BuildSettings::Get(BuildSettings::kDataCollectTestUrl);
        LogManager::SetLogToConsole(true);
    }
    // A second component removes itself before it opens the inbox or starts a plug-in, so two of
    // them do not work on the same file. Its registered_ is not set here, which keeps its
    // OnDestroy from clearing the first one's registration.
    if (VellGameSDK* other = Instance(); other != nullptr && other != this) {
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    State().instance = this;
    registered_ = true;
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    // The inbox comes before the plug-in, because a purchase answer may arrive on the plug-in
    // thread as soon as InitGame is called and looks for the inbox there.
    OpenInbox();
    InitPlugin();
    ReadPlayDates();
}

void VellGameSDK::OpenInbox() {
    const std::string& folder = Constants::PersistentDataPath();
    if (folder.empty()) {
        LogManager::Warning(LogTags::PURCHASE,
                            "VellGameSDK > No data folder: paid answers are kept in memory only");
        return;
    }
    inbox_ = std::make_unique<PurchaseInbox>(std::filesystem::path(folder) / PurchaseInbox::kFileName);
    // Paid for in an earlier run and never credited for good: the purchase path takes them.
    for (const auto& [id, sku] : inbox_->Entries()) {
        LogManager::Warning(LogTags::PURCHASE,
                            "VellGameSDK > A purchase of {0} from the last run waits for its credit", sku);
        unclaimedPurchases.emplace_back(id, sku);
    }
}

// Leaves the plug-in object null when native use is switched off, no factory is bound, or the
// factory throws or returns null; the game then runs on without it.
void VellGameSDK::InitPlugin() {
    const auto& platform = State().platform;
    if (!_useNativeSDK || !platform) {
        return;
    }
    try {
        mAndroidJavaObject = platform();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::VellGameSDK, "VellGameSDK > The plug-in could not be made: {0}", e.what());
    }
    if (!mAndroidJavaObject) {
        return;
    }
    // The plug-in receives a bare pointer to this object, so it has to exist before InitGame and
    // outlive the plug-in.
    mAndroidPluginCallback = std::make_unique<AndroidPluginCallback>(*this);
    mAndroidJavaObject->InitGame(SKUS, NON_CONSUMABLE_SKUS, SUBS_SKUS, androidAdMobInterstitialId,
                                 androidAdMobRewardedId, appsflyerDevKey, androidVellAppId,
                                 dataCollectServerUrl, mAndroidPluginCallback.get());
    WaitForInit();
}

void VellGameSDK::WaitForInit() {
    // The one blocking wait on the main thread, bounded so a plug-in that never answers cannot hang
    // the game.
    const auto sleep =
        initSleep ? initSleep : [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    // The bound counts looks, one per sleep of at least 1 ms, so 3000 means at least three seconds
    // and somewhat more where sleeps run long. With initSleep set, the loop does not depend on
    // real time.
    for (int looks = 0; looks < initTimeoutMs; ++looks) {
        if (mAndroidPluginCallback->isInitOver.load(std::memory_order_acquire)) {
            return;
        }
        sleep();
    }
    // One last look, so that an answer arriving during the final sleep still counts.
    if (mAndroidPluginCallback->isInitOver.load(std::memory_order_acquire)) {
        return;
    }
    LogManager::Error(LogTags::VellGameSDK,
                      "VellGameSDK > The plug-in did not finish its init within {0} ms; going on without it",
                      initTimeoutMs);
    // Giving up takes the plug-in out of use for the rest of the run. It is released before the
    // callback object it points to.
    _useNativeSDK = false;
    mAndroidJavaObject.reset();
    mAndroidPluginCallback.reset();
}

void VellGameSDK::ReadPlayDates() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Has to be read before the dates below are filled in, since that writes the very key being
    // tested. A stored but unreadable date still counts as an earlier run.
    isFirstRun = !StoredPrefs::HasKey(PlayerPrefsKey::LastPlayedDate);
    // A readable date goes into the field and is left as stored; a missing or unreadable one is
    // replaced by now in both places. Both dates share one now, so on a first run they are equal.
    // Nothing is saved to disk here.
    const auto readOrWrite = [&now](std::string_view key, engine::DateTime& field) {
        if (StoredPrefs::HasKey(key)) {
            if (auto read = ReadDate(StoredPrefs::GetString(key))) {
                field = *read;
                return;
            }
            LogManager::Warning(LogTags::VellGameSDK, "VellGameSDK > Unreadable date in {0}; written anew",
                                key);
        }
        field = now;
        StoredPrefs::SetString(key, WriteDate(now));
    };
    readOrWrite(PlayerPrefsKey::LastPlayedDate, lastPlayed);
    readOrWrite(PlayerPrefsKey::InstalledDate, installed);
}

void VellGameSDK::Start() {
    DebugLine("Start");
}

void VellGameSDK::OnDestroy() {
    // The plug-in goes first because it holds a bare pointer to the callback object.
    mAndroidJavaObject.reset();
    mAndroidPluginCallback.reset();
    // A duplicate that Awake turned away must not clear the registration of the component that
    // stayed.
    if (registered_ && State().instance == this) {
        State().instance.reset();
    }
}

// ---- delivery (main thread, once a frame) ----

void VellGameSDK::Update() {
    // Runs ahead of the plug-in check, so purchases left from an earlier run are credited even
    // when no plug-in is in use.
    HandUnclaimed();
    if (!mAndroidPluginCallback || !PluginInUse()) {
        return;
    }
    AndroidPluginCallback& cb = *mAndroidPluginCallback;
    std::function<void(bool)> interstitial;
    std::function<void(bool)> reward;
    bool rewardResult = false;
    std::deque<PurchaseAnswer> purchases;
    std::function<void()> exitAd;
    {
        // Under the lock the callbacks are only moved out; they run after it is released. A
        // callback may show the next video, which takes this same mutex and would otherwise
        // deadlock. Moving them out first also means a callback stored during the call is not
        // lost.
        std::lock_guard lock(cb.mutex_);
        // A flag with no callback waiting stays raised and is not delivered.
        if (cb.callInterstitialAdAction && showInterstitialAdAction) {
            cb.callInterstitialAdAction = false;
            interstitial = std::exchange(showInterstitialAdAction, nullptr);
        }
        if (cb.callRewardAdAction && showRewardAdAction) {
            cb.callRewardAdAction = false;
            reward = std::exchange(showRewardAdAction, nullptr);
            rewardResult = cb.rewardResult;
        }
        // Swapping empties the shared queue in one step and keeps the order of arrival.
        purchases.swap(cb.purchaseAnswers);
        if (cb.callExitAdAction && exitAdAction) {
            cb.callExitAdAction = false;
            exitAd = std::exchange(exitAdAction, nullptr);
        }
    }
    if (interstitial) {
        interstitial(true);  // an interstitial always counts as shown
    }
    if (reward) {
        reward(rewardResult);
        LevelPlayHooks::UpdateWatchRewardAdsCount(rewardResult);
    }
    for (const PurchaseAnswer& answer : purchases) {
        DeliverPurchase(answer);
    }
    // The second pass lets purchases that DeliverPurchase has just set aside reach the handler in
    // this same frame.
    HandUnclaimed();
    // Comes last, so the frame's purchases are dealt with before a callback that may end the game.
    if (exitAd) {
        exitAd();
    }
}

// Removes the entry from the inbox, so the next start does not offer it again. Call it only when
// the purchase is settled; an id of 0 has no entry to remove.
void VellGameSDK::Delivered(std::int64_t inboxId) {
    if (inboxId != 0 && inbox_) {
        inbox_->Remove(inboxId);
    }
}

// An answer ends in one of four ways: the waiting request's callback gets it, a failure without a
// request is logged, a repeat is dropped, or a paid one without a request is put aside for the
// purchase handler.
void VellGameSDK::DeliverPurchase(const PurchaseAnswer& answer) {
    const bool result = answer.result;
    const std::string& sku = answer.sku;
    if (auto pending = buyItemActions.find(sku); pending != buyItemActions.end()) {
        // The entry is taken out before the call, so the callback may order the same product again
        // without having its new request erased afterwards.
        auto callback = std::move(pending->second);
        buyItemActions.erase(pending);
        if (result) {
            // Remembered so that a second answer for the same purchase, which finds no request any
            // more, is recognised as a repeat.
            answeredPurchases.insert(sku);
        }
        // An exception ends here, so one failing callback does not keep the frame's later answers
        // from being delivered.
        try {
            callback(result, sku);
        } catch (const std::exception& e) {
            DebugLine(std::string("error =======>paySUK ") + e.what());
            LogManager::Error(LogTags::PURCHASE, "VellGameSDK > The purchase callback of {0} failed: {1}",
                              sku, e.what());
        } catch (...) {
            LogManager::Error(LogTags::PURCHASE, "VellGameSDK > The purchase callback of {0} failed", sku);
        }
        // The request's callback reported it to the purchase path, which credited and wrote it.
        Delivered(answer.inboxId);
        return;
    }
    if (!result) {
        LogManager::Warning(LogTags::PURCHASE,
                            "VellGameSDK > A failed purchase of {0} that no request waits for", sku);
        return;
    }
    // insert reports false when the product has already been answered. Two paid answers for
    // "coins" without a request credit once: the first inserts the name and goes on, the second is
    // dropped. BuyItem and a restore forget the name again.
    if (!answeredPurchases.insert(sku).second) {
        LogManager::Warning(LogTags::PURCHASE,
                            "VellGameSDK > A repeated purchase answer of {0} credits nothing", sku);
        Delivered(answer.inboxId);
        return;
    }
    DebugLine("error =======>" + sku);
    LogManager::Warning(LogTags::PURCHASE,
                        "VellGameSDK > A purchase of {0} that no request waits for goes to the purchase path",
                        sku);
    // The inbox id travels with the product, so the entry stays on disk until the handler has
    // taken the purchase.
    unclaimedPurchases.emplace_back(answer.inboxId, sku);
}

// Offers the waiting purchases in order and stops at the first one not taken. Called up to twice a
// frame, so a handler that is not ready yet can return false and is asked again later.
void VellGameSDK::HandUnclaimed() {
    const auto& handler = State().unclaimedPurchase;
    if (!handler || unclaimedPurchases.empty()) {
        return;
    }
    // Works on a moved-out list, so anything added while the handler runs lands in the fresh one
    // instead of disturbing this loop.
    auto pending = std::exchange(unclaimedPurchases, {});
    for (std::size_t i = 0; i < pending.size(); ++i) {
        bool taken = false;
        try {
            taken = handler(pending[i].second);
        } catch (...) {
            LogManager::Error(LogTags::PURCHASE, "VellGameSDK > The purchase path failed for {0}; kept",
                              pending[i].second);
        }
        // With A, B and C waiting, A taken and B refused, B and C go back into the list and only A
        // leaves the inbox. An exception counts as a refusal.
        if (!taken) {
            // Kept, with what is not handed on yet, for a later frame.
            unclaimedPurchases.insert(unclaimedPurchases.end(), pending.begin() + static_cast<long>(i),
                                      pending.end());
            return;
        }
        Delivered(pending[i].first);
    }
}

// ---- message receivers ----

namespace {
// Splits at tabs and keeps empty fields: "1\tcoins" gives "1" and "coins". The result has at least
// one element, so front() is valid even for an empty message.
std::vector<std::string> Fields(const std::string& message) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = message.find('\t', start);
        out.push_back(message.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return out;
        }
        start = tab + 1;
    }
}
}  // namespace

void VellGameSDK::onInitGame(const std::string& message) {
    DebugLine("onInitGame " + Fields(message).front());
}

// A second way in for answers, as text messages. It calls back at once and bypasses the flags and
// their mutex, so it must run on the main thread like Update.
void VellGameSDK::onInterstitialAdClosed(const std::string& message) {
    if (auto callback = std::exchange(showInterstitialAdAction, nullptr)) {
        callback(Fields(message).front() == "1");
    }
}

void VellGameSDK::onRewardedAdClosed(const std::string& message) {
    const bool watched = Fields(message).front() == "1";
    if (auto callback = std::exchange(showRewardAdAction, nullptr)) {
        callback(watched);
    }
    // Reported here whether or not a callback was waiting; on the Update path the count follows a
    // delivered callback.
    LevelPlayHooks::UpdateWatchRewardAdsCount(watched);
}

void VellGameSDK::onBuyItemResponse(const std::string& message) {
    const auto fields = Fields(message);
    // A message with fewer than two fields is ignored. The id is 0 because this path makes no
    // inbox entry.
    if (fields.size() >= 2) {
        DeliverPurchase({fields[0] == "1", fields[1], 0});
    }
}

void VellGameSDK::OnRequstProductInfoResponse(const std::string& message) {
    const auto fields = Fields(message);
    // The product is the fourth field and its price the third. As with the callback object, the
    // first price for a product stays.
    if (fields.size() >= 4) {
        std::lock_guard lock(pricesMutex_);
        onlinePrices_.emplace(fields[3], fields[2]);
    }
}

// The callback is not used up: each further message calls it again. Text that is no number is
// logged and reported as status 0.
void VellGameSDK::GetAuthorizationStatus(const std::string& message) {
    if (!getAuthorizationStatusAction) {
        return;
    }
    int status = 0;
    try {
        status = std::stoi(message);
    } catch (const std::exception&) {
        LogManager::Warning(LogTags::VellGameSDK, "VellGameSDK > Authorization status is no number");
    }
    getAuthorizationStatusAction(status);
}

// ---- operations ----

bool VellGameSDK::IsRewardedVideoLoaded() {
    // Without the plug-in the desktop answers as a platform without one: the video fails when shown.
    return PluginInUse() ? mAndroidJavaObject->IsRewardedVideoLoaded() : true;
}

void VellGameSDK::ShowRewardedVideo(std::string_view adPositon, std::function<void(bool)> callback) {
    const auto& debug = State().rewardDebug;
    // With reward debugging on, the reward is granted and counted at once, and no video is
    // requested.
    if (debug && debug()) {
        if (callback) {
            callback(true);
        }
        LevelPlayHooks::UpdateWatchRewardAdsCount(true);
        return;
    }
    // The caller is told of the failure immediately instead of waiting for an answer that cannot
    // come.
    if (!PluginInUse()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    if (!mAndroidPluginCallback) {
        return;
    }
    // Stored before the plug-in is asked, so the answer finds it. One slot serves all videos: a
    // callback still waiting is replaced and will not be called.
    showRewardAdAction = std::move(callback);
    {
        // A stale answer of an earlier video must not answer this one.
        std::lock_guard lock(mAndroidPluginCallback->mutex_);
        mAndroidPluginCallback->callRewardAdAction = false;
    }
    mAndroidJavaObject->ShowRewardedVideo(std::string(adPositon));
}

bool VellGameSDK::IsInterstitialLoaded() {
    return PluginInUse() && mAndroidJavaObject->IsInterstitialLoaded();
}

void VellGameSDK::ShowInterstitial(std::string_view adPositon, std::function<void(bool)> callback) {
    const auto& vip = State().vipSecondsLeft;
    // While VIP time is left the advertisement is skipped and reported as shown, so the caller's
    // flow goes on unchanged.
    if (vip && vip() > 0) {
        if (callback) {
            callback(true);
        }
        return;
    }
    // The callback is not called on this way out, so the caller must not make its flow depend on
    // it; IsInterstitialLoaded answers false when no plug-in is in use.
    if (!PluginInUse() || !mAndroidPluginCallback) {
        return;
    }
    showInterstitialAdAction = std::move(callback);
    {
        // Clears a close that was reported while nobody waited; otherwise Update would end this
        // advertisement's wait before it has been seen.
        std::lock_guard lock(mAndroidPluginCallback->mutex_);
        mAndroidPluginCallback->callInterstitialAdAction = false;
    }
    mAndroidJavaObject->ShowInterstitial(std::string(adPositon));
}

bool VellGameSDK::IsFullHouseAdLoaded() {
    return PluginInUse() && mAndroidJavaObject->IsFullHouseAdLoaded();
}

// Shares the callback slot with ShowInterstitial, so the two must not wait at the same time. VIP
// time is not considered here.
void VellGameSDK::ShowFullHouseAd(std::string_view adPositon, std::function<void(bool)> callback) {
    if (!PluginInUse() || !mAndroidPluginCallback) {
        return;
    }
    showInterstitialAdAction = std::move(callback);
    mAndroidJavaObject->ShowFullHouseAd(std::string(adPositon));
}

// Without a plug-in the game quits directly and the callback is not called; with one, quitting is
// left to the callback.
void VellGameSDK::ShowExitAd(std::function<void()> callback) {
    if (!PluginInUse() || !mAndroidPluginCallback) {
        if (auto* e = engine::Engine::Current()) {
            e->Quit();
        }
        return;
    }
    exitAdAction = std::move(callback);
    mAndroidJavaObject->ShowExitAd();
}

void VellGameSDK::ShowBannerAd(std::string_view adPositon) {
    if (PluginInUse()) {
        mAndroidJavaObject->ShowBannerAd(std::string(adPositon));
    }
}

void VellGameSDK::HideBannerAd(std::string_view adPositon) {
    if (PluginInUse()) {
        mAndroidJavaObject->HideBannerAd(std::string(adPositon));
    }
}

void VellGameSDK::LoadAllAds() {
    if (PluginInUse()) {
        mAndroidJavaObject->LoadAllAds();
    }
}

void VellGameSDK::MoreGame() {
    if (PluginInUse()) {
        mAndroidJavaObject->MoreGame();
    }
}

void VellGameSDK::ShowMediationDebugger() {
    if (PluginInUse()) {
        mAndroidJavaObject->ShowMediationDebugger();
    }
}

// False means one thing only: the product already has a request waiting. True does not mean
// bought, nor that the store was asked; without a plug-in the callback reports the failure and
// true is still returned.
bool VellGameSDK::BuyItem(const std::string& sku, std::function<void(bool, const std::string&)> callback) {
    if (!PluginInUse()) {
        if (callback) {
            callback(false, sku);
        }
        return true;
    }
    if (!mAndroidPluginCallback) {
        return true;
    }
    if (IsPurchasePending(sku)) {
        // A second request would take over the first one's answer: the player could pay twice.
        LogManager::Warning(LogTags::PURCHASE, "VellGameSDK > {0} is being bought already; refused", sku);
        return false;
    }
    // An empty callback becomes one that does nothing, because DeliverPurchase calls it unchecked
    // and the entry also marks the product as pending. It is entered before the store is asked, so
    // the answer finds it.
    buyItemActions[sku] = callback ? std::move(callback) : [](bool, const std::string&) {};
    answeredPurchases.erase(sku);
    mAndroidJavaObject->BuyItem(sku);
    return true;
}

void VellGameSDK::RestorerPurchase(const std::string& sku) {
    StartCoroutine(RestoreAfterWait(sku), "VellGameSDK.RestorerPurchase");
}

// Takes the product by value: the routine goes on after the wait, when a reference to the caller's
// string could be dangling.
engine::Routine VellGameSDK::RestoreAfterWait(std::string sku) {
    co_yield engine::WaitForSeconds{RestoreWait};
    // Looked up after the wait, so it reflects the plug-in's state at that moment. The cast yields
    // null both without a plug-in and for one that cannot restore purchases.
    auto* store = dynamic_cast<engine::PurchaseRestorer*>(PluginInUse() ? mAndroidJavaObject.get() : nullptr);
    if (!store) {
        LogManager::Debug(LogTags::PURCHASE, "VellGameSDK > No store to restore {0} from", sku);
        co_return;
    }
    // On success the product comes back as a purchase answer without a request, which
    // DeliverPurchase passes to the purchase handler. The callback object only queues it, so
    // forgetting the earlier answer after this call is still in time.
    if (!store->RestorePurchase(sku)) {
        LogManager::Debug(LogTags::PURCHASE, "VellGameSDK > {0} was not sold as a non-consumable", sku);
        co_return;
    }
    // The restored answer is no repeat of one handed on earlier in the run.
    answeredPurchases.erase(sku);
    LogManager::Debug(LogTags::PURCHASE, "VellGameSDK > Restoring {0}", sku);
}

bool VellGameSDK::IsPayUser() {
    return PluginInUse() && mAndroidJavaObject->IsPayUser();
}

void VellGameSDK::RateUs() {
    if (PluginInUse() && mAndroidPluginCallback) {
        mAndroidJavaObject->RateUs();
    }
}

bool VellGameSDK::IsRateUs() {
    return PluginInUse() && mAndroidJavaObject->IsRateUs();
}

void VellGameSDK::CreateLocalNotification(int delay, const std::string& title, bool useSound,
                                          bool useVibration, const std::string& message, int id) {
    if (PluginInUse() && mAndroidPluginCallback) {
        // An empty title is replaced by a fixed one; the delay is passed on unchanged.
        mAndroidJavaObject->CreateLocalNotification(delay, title.empty() ? "Zentrix" : title, useSound,
                                                    useVibration, message, id);
    }
}

void VellGameSDK::CancelNotifications() {
    if (PluginInUse() && mAndroidPluginCallback) {
        mAndroidJavaObject->CancelNotifications();
    }
}

// An empty text means no plug-in is in use or the plug-in returned none.
std::string VellGameSDK::FCMRegistrationToken() {
    return PluginInUse() ? mAndroidJavaObject->FCMRegistrationToken() : std::string();
}

void VellGameSDK::FCMSubscribing(const std::string& topic) {
    if (PluginInUse()) {
        mAndroidJavaObject->FCMSubscribing(topic);
    }
}

void VellGameSDK::FCMUnSubscribing(const std::string& topic) {
    if (PluginInUse()) {
        mAndroidJavaObject->FCMUnSubscribing(topic);
    }
}

bool VellGameSDK::IsPrivacyOptionsRequired() {
    // Answers true without a plug-in, although ShowPrivacyOptions then shows nothing.
    return PluginInUse() ? mAndroidJavaObject->IsPrivacyOptionsRequired() : true;
}

void VellGameSDK::ShowPrivacyOptions() {
    if (PluginInUse()) {
        mAndroidJavaObject->ShowPrivacyOptions();
    }
}

void VellGameSDK::Event(const std::string& eventId) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMEvent(eventId);
    }
}

void VellGameSDK::Event(const std::string& eventId, const std::string& label) {
    // Logged ahead of the plug-in check, so a debug run lists the events even where nothing
    // receives them.
    DebugLine(eventId);
    if (PluginInUse()) {
        mAndroidJavaObject->UMEvent(eventId, label);
    }
}

void VellGameSDK::Event(const std::string& eventId, const StringMap& map) {
    DebugLine(eventId);
    if (PluginInUse()) {
        mAndroidJavaObject->UMEvent(eventId, map);
    }
}

void VellGameSDK::StartLevel(const std::string& level) {
    DebugLine("StartLevel: " + level);
    if (PluginInUse()) {
        mAndroidJavaObject->UMStartLevel(level);
    }
}

void VellGameSDK::FinishLevel(const std::string& level) {
    DebugLine("FinishLevel: " + level);
    if (PluginInUse()) {
        mAndroidJavaObject->UMFinishLevel(level);
    }
}

void VellGameSDK::FailLevel(const std::string& level) {
    DebugLine("FailLevel: " + level);
    if (PluginInUse()) {
        mAndroidJavaObject->UMFailLevel(level);
    }
}

void VellGameSDK::LevelUp(int level, const std::string& character) {
    if (PluginInUse()) {
        mAndroidJavaObject->LevelUp(level, character);
    }
}

void VellGameSDK::FirebaseLogEvent(const std::string& eventId, const std::string& label) {
    if (PluginInUse()) {
        mAndroidJavaObject->FirebaseLogEvent(eventId, label);
    }
}

void VellGameSDK::EarnVirtualCurrency(const std::string& currencyName, int value) {
    if (PluginInUse()) {
        mAndroidJavaObject->EarnVirtualCurrency(currencyName, value);
    }
}

void VellGameSDK::SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                       int value) {
    if (PluginInUse()) {
        mAndroidJavaObject->SpendVirtualCurrency(itemName, currencyName, value);
    }
}

void VellGameSDK::UMPay(double money, double coin) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMPay(money, coin, 1);
    }
}

void VellGameSDK::UMPay(double money, const std::string& item, double price) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMPay(money, item, 1, price, 1);
    }
}

void VellGameSDK::UMUse(const std::string& item, int number, double price) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMUse(item, number, price);
    }
}

void VellGameSDK::UMBuyItem(const std::string& item, int number, double price) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMBuyItem(item, number, price);
    }
}

void VellGameSDK::UMBonus(const std::string& item, int number, double price, int trigger) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMBonus(item, number, price, trigger);
    }
}

void VellGameSDK::UMBonus(double coin, int trigger) {
    if (PluginInUse()) {
        mAndroidJavaObject->UMBonus(coin, trigger);
    }
}

int VellGameSDK::GetVersionCode() {
    // -1 stands for "no plug-in"; callers comparing versions must handle it.
    return PluginInUse() ? mAndroidJavaObject->GetVersionCode() : -1;
}

void VellGameSDK::UpdateInterstitialInterval(int X) {
    // Multiplies the current value, so calls add up: from 30, a call with 2 and one with 3 give
    // 180. After a 0 it stays 0 until set elsewhere.
    Constants::timeToShowFullAdsAtEndGame *= X;
}

std::optional<std::string> VellGameSDK::GetOnlinePrice(const std::string& productId) const {
    // The plug-in thread may be adding prices at this moment; the text is copied out before the
    // lock is released.
    std::lock_guard lock(pricesMutex_);
    if (auto it = onlinePrices_.find(productId); it != onlinePrices_.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::map<std::string, std::string> VellGameSDK::OnlinePrices() const {
    // Returns a copy of the whole table, which the caller can walk without the lock. Later prices
    // do not appear in it.
    std::lock_guard lock(pricesMutex_);
    return onlinePrices_;
}

// Derived from the stored device id and a prefix, not asked of an advertising service;
// GetNativeDeviceId uses the same id with another prefix.
std::string VellGameSDK::GetAdvertisingId() {
    return "adver_id_" + DeviceId();
}

std::string VellGameSDK::GetNativeDeviceId() {
    return "device_id_" + DeviceId();
}

std::string VellGameSDK::GetUuid() {
    return GetNativeDeviceId();
}

// Keeps the order of the pairs and writes each value as a string: (a, 1) and (b, 2) give {"a":
// "1","b": "2"}, and no pairs give {}. A repeated key is written twice. Invalid UTF-8 is replaced
// instead of throwing.
std::string VellGameSDK::MyDictionaryToJson(const StringMap& map) {
    // Quoted as JSON strings: a quote or backslash in a key or value cannot break the text apart.
    const auto quote = [](const std::string& text) {
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string out = "{";
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (i > 0) {
            out += ",";
        }
        out += quote(map[i].first) + ": " + quote(map[i].second);
    }
    return out + "}";
}

namespace {
// Drops the bound functions at a static reset, so they cannot call into objects that are gone by
// then. After it, each hook has to be bound again before a new component is created.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "VellGameSDK", [] {
    Bindings& state = State();
    state.platform = nullptr;
    state.vipSecondsLeft = nullptr;
    state.rewardDebug = nullptr;
    state.unclaimedPurchase = nullptr;
    state.instance.reset();
});
}  // namespace

}  // namespace game
