/*
 * Drives the SDK bridge component against a desktop plug-in that answers on its own thread and
 * records the calls it gets in a file of the test's folder. A request goes from the bridge to the
 * plug-in; the answer is held until a frame runs and then reaches the request's callback, while
 * rewards are also reported through LevelPlayHooks. Tests therefore wait until the plug-in is idle
 * and step a frame before they look for such answers. The bridge's bindings, the preferences and
 * the log are static, so the fixture clears them after each test.
 */
#include "game/framework/sdk/VellGameSDK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DesktopPluginScript;
using engine::DesktopVellPlugin;
using engine::PluginRecords;
using game::VellGameSDK;

// Gives each test its own folder, engine and empty reward list. The bridge isn't made here,
// because tests differ in the script, the native switch and the bindings that must be in place
// before its init runs.
class VellGameSDKTest : public ::testing::Test {
protected:
    VellGameSDKTest() {
        game::LogManager::Shutdown();
        game::LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        game::Constants::SetPersistentDataPath(dir.path().string());
        // The lambda holds this fixture's address in a static binding, so the destructor has to
        // unbind it.
        game::LevelPlayHooks::BindUpdateWatchRewardAdsCount([this](bool r) { rewardReports.push_back(r); });
    }
    ~VellGameSDKTest() override {
        // The engine goes first, while the folder, the preferences and the bound callbacks its
        // objects may use still exist. The static bindings are cleared after that, since their
        // lambdas refer to this fixture or to locals of a finished test.
        frames.reset();
        VellGameSDK::BindPlatform(nullptr);
        VellGameSDK::BindVipTimeRemaining(nullptr);
        VellGameSDK::BindRewardDebug(nullptr);
        VellGameSDK::BindUnclaimedPurchase(nullptr);
        game::LevelPlayHooks::BindUpdateWatchRewardAdsCount(nullptr);
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
    }

    // Binds a stand-in with the script and makes the bridge (its init runs at once).
    VellGameSDK* MakeSdk(DesktopPluginScript script = {}, bool useNative = true,
                         std::function<void()> initSleep = {}) {
        VellGameSDK::BindPlatform([this, script] {
            auto made = std::make_unique<DesktopVellPlugin>(dir.path(), script);
            // Keeps a plain pointer for the test before ownership passes to the caller. It is
            // valid only as long as that owner keeps the plug-in, and it stays null if the factory
            // is never called.
            plugin = made.get();
            return made;
        });
        return MakeBridge(useNative, std::move(initSleep));
    }
    // Makes a bridge with whatever platform is already bound, so a test can add a second bridge,
    // or replace a destroyed one, in the same folder.
    VellGameSDK* MakeBridge(bool useNative = true, std::function<void()> initSleep = {}) {
        VellGameSDK* sdk = nullptr;
        // The fields are set inside the Build callback so that init already finds the product
        // list, the switch and the short timeout.
        frames->engine().Build([&] {
            sdk = engine::GameObject::Create("VellGameSDK")->AddComponent<VellGameSDK>();
            sdk->SKUS = {"coins.1", "coins.2"};
            sdk->_useNativeSDK = useNative;
            sdk->initTimeoutMs = 200;
            sdk->initSleep = std::move(initSleep);
        });
        return sdk;
    }
    // Lets the stand-in's thread answer, then runs one frame.
    void AnswerAndStep() {
        // Needs a plug-in, so it can't be used after MakeSdk with useNative false. Waiting before
        // the step makes sure that the answer is queued when the frame looks for it.
        plugin->WaitIdle();
        frames->Step();
    }
    std::vector<nlohmann::json> Records(const std::string& call) const {
        // Reads the plug-in's record file afresh and keeps the entries for one call, so a test can
        // prove that a request did, or did not, get through to the plug-in.
        return PluginRecords::Read(dir / PluginRecords::kFileName, call);
    }

    testing_support::TempDir dir;
    // Held by pointer so that the destructor body can end the engine before the other members go.
    std::unique_ptr<testing_support::FrameStepper> frames = std::make_unique<testing_support::FrameStepper>();
    DesktopVellPlugin* plugin = nullptr;
    std::vector<bool> rewardReports;
};

// Runs a completed and an aborted video through the same path. The callback and the reward report
// must both carry the plug-in's result, once.
TEST_F(VellGameSDKTest, RewardedVideoAnswersOnceOnTheMainThreadInTheNextFrame) {
    for (const bool completes : {true, false}) {
        DesktopPluginScript script;
        script.rewardedCompletes = completes;
        VellGameSDK* sdk = MakeSdk(script);
        ASSERT_TRUE(sdk->IsInitOver());
        std::vector<bool> answers;
        std::thread::id answeredOn;
        sdk->ShowRewardedVideo("FreeCoins", [&](bool watched) {
            answers.push_back(watched);
            answeredOn = std::this_thread::get_id();
        });
        // The plug-in has answered by now, but on its own thread; without a frame the callback
        // must not have run.
        plugin->WaitIdle();
        EXPECT_TRUE(answers.empty()) << "answers wait for the frame";
        frames->Step();
        EXPECT_EQ(answers, std::vector<bool>{completes});
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(rewardReports, std::vector<bool>{completes});
        // A repeated answer of the plug-in reaches nobody.
        plugin->SendRewardedAdClosed(true);
        AnswerAndStep();
        frames->Steps(3);
        // The late answer says true in both passes, so in the aborted pass it would turn a missed
        // reward into a granted one if it were let through.
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_EQ(rewardReports.size(), 1u);
        // There can be one bridge at a time. If this one stayed, the bridge of the second pass
        // would remove itself.
        frames->engine().DestroyImmediate(sdk->gameObject());
        // The list belongs to the fixture, not to the pass, so it is emptied before the next
        // comparison.
        rewardReports.clear();
    }
}

// The requests are made in the reverse of the expected order, so the result shows that answers are
// handed out by kind and not by when they were asked for or arrived.
TEST_F(VellGameSDKTest, AnswersOfOneFrameArriveInterstitialRewardPurchaseExitAd) {
    VellGameSDK* sdk = MakeSdk();
    std::vector<std::string> order;
    sdk->ShowExitAd([&] { order.push_back("exit"); });
    sdk->BuyItem("coins.1",
                 [&](bool ok, const std::string& sku) { order.push_back("buy " + sku + (ok ? " ok" : "")); });
    sdk->ShowRewardedVideo("LuckyWheel", [&](bool) { order.push_back("reward"); });
    sdk->ShowInterstitial("LevelFinish", [&](bool shown) { order.push_back(shown ? "interstitial" : "?"); });
    AnswerAndStep();
    EXPECT_EQ(order, (std::vector<std::string>{"interstitial", "reward", "buy coins.1 ok", "exit"}));
    // Further frames must not hand out an answer a second time.
    frames->Steps(2);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(Records("ShowInterstitial").at(0)["placement"], "LevelFinish");
}

// Follows two products through success, repeat, failure and late success. An answer goes to a
// matching pending request first; a success without one goes to the unclaimed-purchase path,
// unless it repeats an answer already handed on.
TEST_F(VellGameSDKTest, PurchasesAreCreditedOnlyForTheProductAskedForAndNeverTwice) {
    VellGameSDK* sdk = MakeSdk();
    std::vector<std::string> unclaimed;
    std::vector<std::string> answers;
    const auto record = [&](bool ok, const std::string& sku) {
        answers.push_back(sku + (ok ? ":ok" : ":failed"));
    };

    // Success for another product than the pending one: not the request's answer, and kept until the
    // purchase path is bound.
    sdk->BuyItem("coins.1", record);
    plugin->SendBuyItemResponse(true, "coins.2");
    AnswerAndStep();  // the stand-in's own answer for coins.1 comes too
    EXPECT_EQ(answers, std::vector<std::string>{"coins.1:ok"});
    // Frames pass with no unclaimed-purchase handler bound, and the coins.2 success has to outlast
    // them. It is delivered in the first frame after the binding.
    frames->Steps(2);
    VellGameSDK::BindUnclaimedPurchase([&](const std::string& sku) {
        unclaimed.push_back(sku);
        return true;
    });
    frames->Step();
    EXPECT_EQ(unclaimed, std::vector<std::string>{"coins.2"});

    // Repeats of answers already handed on credit nothing.
    plugin->SendBuyItemResponse(true, "coins.1");
    plugin->SendBuyItemResponse(true, "coins.2");
    AnswerAndStep();
    frames->Steps(2);
    // Both lists still have one entry: coins.1 was credited through its request and coins.2
    // through the unclaimed path, and either way the repeat is recognised.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(unclaimed.size(), 1u);

    // A new request for the product takes its next answer; a failure is told to the request only.
    DesktopPluginScript failing;
    failing.purchaseSucceeds = false;
    plugin->SetScript(failing);
    sdk->BuyItem("coins.2", record);
    // No request for coins.1 is pending, so its failure reaches neither the callback nor the
    // unclaimed path. Only the scripted failure for coins.2 is told to the request.
    plugin->SendBuyItemResponse(false, "coins.1");
    AnswerAndStep();
    EXPECT_EQ(answers, (std::vector<std::string>{"coins.1:ok", "coins.2:failed"}));
    EXPECT_EQ(unclaimed.size(), 1u);

    // The store finishes that purchase after all, with nothing pending: credited through the path.
    plugin->SendBuyItemResponse(true, "coins.2");
    AnswerAndStep();
    // The same success message for coins.2 was ignored as a repeat earlier. It counts now because
    // a new request for the product was made in between, so the list holds two credits.
    EXPECT_EQ(unclaimed, (std::vector<std::string>{"coins.2", "coins.2"}));
}

TEST_F(VellGameSDKTest, OnePurchasePerProductWaitsAndEachAnswerReachesItsOwnRequest) {
    DesktopPluginScript slow;
    // The delay keeps the first purchase open while the next calls are made, so the refusal
    // doesn't depend on thread timing.
    slow.answerDelayMs = 50;
    VellGameSDK* sdk = MakeSdk(slow);
    std::vector<std::string> answers;
    // Tags each answer with the place that asked, which shows that a refused request's callback
    // isn't called in place of the accepted one.
    const auto record = [&](const std::string& who) {
        return [&answers, who](bool ok, const std::string& sku) {
            answers.push_back(who + ":" + sku + (ok ? ":ok" : ":failed"));
        };
    };
    EXPECT_TRUE(sdk->BuyItem("coins.1", record("shop")));
    EXPECT_FALSE(sdk->BuyItem("coins.1", record("dialog"))) << "a second tap elsewhere would pay twice";
    EXPECT_TRUE(sdk->BuyItem("coins.2", record("dialog")));
    EXPECT_TRUE(sdk->IsPurchasePending("coins.1"));
    AnswerAndStep();
    EXPECT_EQ(answers, (std::vector<std::string>{"shop:coins.1:ok", "dialog:coins.2:ok"}));
    // Three purchases were asked for up to here, but two are recorded: the refused one never got
    // to the plug-in.
    EXPECT_EQ(Records("BuyItem").size(), 2u);
    EXPECT_FALSE(sdk->IsPurchasePending("coins.1"));
    EXPECT_TRUE(sdk->BuyItem("coins.1", record("dialog")));  // answered: the next one goes
    AnswerAndStep();
    EXPECT_EQ(answers.back(), "dialog:coins.1:ok");
}

TEST_F(VellGameSDKTest, ARestoreWaitsItsTimeAndHandsASoldNonConsumableToThePurchasePath) {
    VellGameSDK* sdk = nullptr;
    VellGameSDK::BindPlatform([this] {
        auto made = std::make_unique<DesktopVellPlugin>(dir.path(), DesktopPluginScript{});
        plugin = made.get();
        return made;
    });
    // Built by hand because MakeBridge fills the list of consumable products, while this test
    // needs a product in the non-consumable list before init.
    frames->engine().Build([&] {
        sdk = engine::GameObject::Create("VellGameSDK")->AddComponent<VellGameSDK>();
        sdk->NON_CONSUMABLE_SKUS = {"pass"};
        sdk->initTimeoutMs = 200;
    });
    std::vector<std::string> unclaimed;
    VellGameSDK::BindUnclaimedPurchase([&](const std::string& sku) {
        unclaimed.push_back(sku);
        return true;
    });
    // A purchase may be made without a callback. It is there to make the plug-in know "pass" as
    // sold, which the restore below depends on.
    sdk->BuyItem("pass", nullptr);
    AnswerAndStep();
    sdk->RestorerPurchase("coins.1");  // never sold
    sdk->RestorerPurchase("pass");
    // Stops 0.2 s short of the wait and then runs 0.4 s more, which ends about 0.2 s past it. The
    // restore must fall between the two checks.
    frames->Run(VellGameSDK::RestoreWait - 0.2);
    EXPECT_TRUE(Records("RestorePurchase").empty());
    frames->Run(0.4);
    AnswerAndStep();
    EXPECT_EQ(unclaimed, std::vector<std::string>{"pass"});
    // Both products were asked for, so the plug-in decides what is restored. It gives back just
    // the one sold, and that arrives as an unclaimed purchase because no request is pending.
    EXPECT_EQ(Records("RestorePurchase").size(), 2u);
}

// Purchase answers are handed out before the exit ad's, so the exit callback runs only if the
// exception thrown by the purchase callback is caught on the way.
TEST_F(VellGameSDKTest, AFailingPurchaseCallbackIsLoggedAndTheOtherAnswersGoOn) {
    VellGameSDK* sdk = MakeSdk();
    bool exitClosed = false;
    sdk->BuyItem("coins.1", [](bool, const std::string&) { throw std::runtime_error("shop gone"); });
    sdk->ShowExitAd([&] { exitClosed = true; });
    AnswerAndStep();
    EXPECT_TRUE(exitClosed);
}

TEST_F(VellGameSDKTest, PricesArriveAfterTheInitAndTheFirstPriceStays) {
    DesktopPluginScript script;
    // Holds a second price for coins.1 and a price for a product that isn't in SKUS. The first
    // must not replace "1,99 €", and the second must not be stored.
    script.prices = {{"coins.1", "1,99 €"}, {"coins.1", "9,99 €"}, {"unknown", "5 €"}, {"coins.2", "2,99 €"}};
    VellGameSDK* sdk = MakeSdk(script);
    // No frame is stepped here: prices can be read as soon as the plug-in has sent them, unlike
    // the answers to ads and purchases.
    plugin->WaitIdle();
    EXPECT_EQ(sdk->GetOnlinePrice("coins.1"), "1,99 €");
    EXPECT_EQ(sdk->GetOnlinePrice("coins.2"), "2,99 €");
    EXPECT_FALSE(sdk->GetOnlinePrice("unknown"));
}

TEST_F(VellGameSDKTest, AnInitThatNeverEndsIsGivenUpAfterItsBound) {
    DesktopPluginScript script;
    script.initCompletes = false;
    int looks = 0;
    // The init wait calls this function in place of sleeping, so the test counts the rounds
    // without spending real time on them.
    VellGameSDK* sdk = MakeSdk(script, true, [&] { ++looks; });
    // With initTimeoutMs at 200 the wait makes 200 rounds, one for each unit of the limit, and
    // then gives up.
    EXPECT_EQ(looks, 200);
    EXPECT_FALSE(sdk->PluginInUse());
    // Starts as true, so the false below proves that the callback ran inside the call, with no
    // frame in between.
    bool answer = true;
    sdk->ShowRewardedVideo("FreeLife", [&](bool watched) { answer = watched; });
    EXPECT_FALSE(answer);
}

TEST_F(VellGameSDKTest, WithoutThePluginVideosAndPurchasesFailAtOnce) {
    VellGameSDK* sdk = MakeSdk({}, false);
    EXPECT_EQ(plugin, nullptr) << "the switch keeps the plug-in from being made";
    // The two queries differ without a plug-in: a rewarded video is reported as loaded, although
    // showing it answers false, while an interstitial is not.
    EXPECT_TRUE(sdk->IsRewardedVideoLoaded());
    EXPECT_FALSE(sdk->IsInterstitialLoaded());
    std::vector<std::string> answers;
    sdk->ShowRewardedVideo("FreeCoins",
                           [&](bool ok) { answers.push_back(ok ? "video ok" : "video failed"); });
    sdk->BuyItem("coins.1",
                 [&](bool ok, const std::string& sku) { answers.push_back(sku + (ok ? " ok" : " failed")); });
    bool interstitial = false;
    // This callback isn't run at all, whereas the video and the purchase answer with a failure
    // before their calls return.
    sdk->ShowInterstitial("LevelFinish", [&](bool) { interstitial = true; });
    EXPECT_EQ(answers, (std::vector<std::string>{"video failed", "coins.1 failed"}));
    EXPECT_FALSE(interstitial);
    sdk->RateUs();
    sdk->CreateLocalNotification(60, "t", true, true, "m", 1);
    // Even the calls that give no answer must stay away from the plug-in; the first recorded call
    // would have created this file.
    EXPECT_FALSE(std::filesystem::exists(dir / PluginRecords::kFileName));
}

TEST_F(VellGameSDKTest, NotificationsRatingsAndEventsAreRecordedAsTheyWereSent) {
    VellGameSDK* sdk = MakeSdk();
    sdk->CreateLocalNotification(3600, "", true, false, "Lives are full", 7);
    sdk->RateUs();
    sdk->Event("Crashlytics_Log", {{"b", "x"}, {"a", "say \"hi\""}});
    sdk->Event("RateUs", "1");
    const auto notes = Records("CreateLocalNotification");
    ASSERT_EQ(notes.size(), 1u);
    // An empty title is replaced by the default one before the notification is sent.
    EXPECT_EQ(notes[0]["title"], "Zentrix");
    EXPECT_EQ(notes[0]["delay"], 3600);
    EXPECT_EQ(notes[0]["message"], "Lives are full");
    EXPECT_EQ(Records("RateUs").size(), 1u);
    EXPECT_TRUE(sdk->IsRateUs());
    const auto events = Records("UMEvent");
    ASSERT_EQ(events.size(), 2u);
    // The parameters are sent as a list of pairs, which keeps the caller's order, b before a,
    // where a JSON object could sort them. The quotes inside the value must survive the trip.
    EXPECT_EQ(events[0]["map"], nlohmann::json::parse(R"([["b","x"],["a","say \"hi\""]])"));
    EXPECT_EQ(events[1]["label"], "1");
}

TEST_F(VellGameSDKTest, InterstitialWhileVipTimeRunsAnswersAtOnceAndShowsNothing) {
    VellGameSDK* sdk = MakeSdk();
    VellGameSDK::BindVipTimeRemaining([] { return 120.0; });
    bool shown = false;
    sdk->ShowInterstitial("LevelFinish", [&](bool s) { shown = s; });
    // The callback gets true although nothing is shown, so the caller's flow goes on as after an
    // ad.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Records("ShowInterstitial").empty());
}

TEST_F(VellGameSDKTest, RewardDebugSwitchCountsTheVideoAtOnce) {
    VellGameSDK* sdk = MakeSdk();
    VellGameSDK::BindRewardDebug([] { return true; });
    bool watched = false;
    sdk->ShowRewardedVideo("FreeCoins", [&](bool w) { watched = w; });
    EXPECT_TRUE(watched);
    // Skipping the video doesn't skip the reward report, so code that counts rewards sees the same
    // as after a watched one.
    EXPECT_EQ(rewardReports, std::vector<bool>{true});
    EXPECT_TRUE(Records("ShowRewardedVideo").empty());
}

TEST_F(VellGameSDKTest, ASecondBridgeRemovesItselfWithoutASecondInit) {
    VellGameSDK* first = MakeSdk();
    VellGameSDK* second = MakeBridge();
    frames->Step();
    EXPECT_EQ(VellGameSDK::Instance(), first);
    // Compares addresses only. The second bridge's object is gone after the frame and must not be
    // used through this pointer.
    EXPECT_NE(first, second);
    EXPECT_EQ(engine::GameObject::Find("VellGameSDK"), first->gameObject());
    EXPECT_EQ(Records("InitGame").size(), 1u);
}

TEST_F(VellGameSDKTest, PlayDatesAreWrittenOnceAndReadBack) {
    VellGameSDK* sdk = MakeSdk();
    EXPECT_TRUE(sdk->isFirstRun);
    const auto written = sdk->installed;
    // Ends the first bridge so that the next one runs its full start-up. The folder and the open
    // preferences stay, and the dates are read back from there.
    frames->engine().DestroyImmediate(sdk->gameObject());
    VellGameSDK* again = MakeBridge();
    EXPECT_FALSE(again->isFirstRun);
    EXPECT_EQ(again->installed, written);
    // The second run reads the last-played date stored by the first run, which equals the install
    // date because both were written then.
    EXPECT_EQ(again->lastPlayed, written);
}

// Calls the text entry points directly. Their fields are separated by tabs, with the result first
// and the product second for a purchase, and they must keep the rules for repeats and first
// prices.
TEST_F(VellGameSDKTest, MessageReceiversFollowTheSameRules) {
    VellGameSDK* sdk = MakeSdk();
    std::vector<std::string> unclaimed;
    VellGameSDK::BindUnclaimedPurchase([&](const std::string& sku) {
        unclaimed.push_back(sku);
        return true;
    });
    sdk->onBuyItemResponse("1\tcoins.9");
    sdk->onBuyItemResponse("1\tcoins.9");
    sdk->onBuyItemResponse("1");  // too few fields
    frames->Step();
    // Three messages give one credit: the second repeats the first, and the third has no product
    // field and is dropped.
    EXPECT_EQ(unclaimed, std::vector<std::string>{"coins.9"});
    // The price is the third field and the product the fourth.
    sdk->OnRequstProductInfoResponse("x\ty\t4,99 €\tcoins.1");
    sdk->OnRequstProductInfoResponse("x\ty\t9,99 €\tcoins.1");
    EXPECT_EQ(sdk->GetOnlinePrice("coins.1"), "4,99 €");
    // No video was asked for, yet the reward is reported, and it happens within the call without
    // waiting for a frame.
    sdk->onRewardedAdClosed("1\tadapter");
    EXPECT_EQ(rewardReports, std::vector<bool>{true});
    int status = -1;
    sdk->RequestATTAuth([&](int s) { status = s; });
    // The text is read as a number and given to the waiting callback at once.
    sdk->GetAuthorizationStatus("3");
    EXPECT_EQ(status, 3);
}

TEST(VellGameSDKStaticTest, DeviceIdsShareTheIdAndDifferInTheirPrefixes) {
    testing_support::TempDir dir;
    game::Constants::SetPersistentDataPath(dir.path().string());
    const std::string advertising = VellGameSDK::GetAdvertisingId();
    const std::string device = VellGameSDK::GetNativeDeviceId();
    ASSERT_EQ(advertising.rfind("adver_id_", 0), 0u);
    ASSERT_EQ(device.rfind("device_id_", 0), 0u);
    // Cuts off the prefixes, 9 characters for "adver_id_" and 10 for "device_id_", so only the
    // shared id is compared.
    EXPECT_EQ(advertising.substr(9), device.substr(10));
    EXPECT_EQ(VellGameSDK::GetAdvertisingId(), advertising);
    // The path is static and the folder is deleted when the test ends, so it isn't left behind for
    // later tests.
    game::Constants::SetPersistentDataPath("");
}

TEST(VellGameSDKStaticTest, DictionaryJsonQuotesEachPairAndEscapes) {
    EXPECT_EQ(VellGameSDK::MyDictionaryToJson({{"a", "1"}, {"b", "x"}}), R"({"a": "1","b": "x"})");
    EXPECT_EQ(VellGameSDK::MyDictionaryToJson({}), "{}");
    // Without escaping, this value would close its string early and add a second pair named
    // "evil". Parsing the result must give one pair with key and value unchanged.
    const std::string hostile = VellGameSDK::MyDictionaryToJson({{"k\"", "v\",\"evil\": \"1\\"}});
    const auto parsed = nlohmann::json::parse(hostile);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed["k\""], "v\",\"evil\": \"1\\");
}

}  // namespace
