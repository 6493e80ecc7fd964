#include "engine/android/DesktopVellPlugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/DeviceIdentifier.h"
#include "engine/android/PluginRecords.h"
#include "engine/android/VellPluginCallback.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DesktopPluginScript;
using engine::DesktopVellPlugin;

// Writes down every callback with the thread it came on.
class Recorder final : public engine::VellPluginCallback {
public:
    void onInitOver() override { Add("init"); }
    void onInterstitialAdClosed(const std::string&) override { Add("interstitial"); }
    void onRewardedAdClosed(bool result, const std::string&) override {
        Add(std::string("reward ") + (result ? "watched" : "skipped"));
    }
    void onBuyItemResponse(bool result, const std::string& sku) override {
        Add("buy " + sku + (result ? " ok" : " failed"));
    }
    // Only the number of ids is kept, so an expected entry reads "prices 1".
    void onSkuDetailsResponse(const std::vector<std::optional<std::string>>& ids,
                              const std::vector<std::optional<std::string>>&) override {
        Add("prices " + std::to_string(ids.size()));
    }
    // Leaves no entry, so a subscription update would not show up in the expected lists.
    void onSubsItemStateUpdate(const std::string&, bool, int64_t) override {}
    void OnExitAdClosed() override { Add("exit"); }

    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // True for an empty record as well, so it means something only once Calls() has been checked.
    bool AllOffTheCallerThread(std::thread::id caller) {
        std::lock_guard lock(mutex_);
        for (const auto& id : threads_) {
            if (id == caller) {
                return false;
            }
        }
        return true;
    }

private:
    // One lock covers both lists, as callbacks write while the test thread may read. The thread id
    // has to be taken here, inside the callback.
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        threads_.push_back(std::this_thread::get_id());
    }
    std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::thread::id> threads_;
};

TEST(DesktopVellPluginTest, AnswersEachRequestOnceInOrderOnItsOwnThread) {
    testing_support::TempDir dir;
    // Declared before the plugin and so destroyed after it: the plugin holds a pointer to it and
    // calls it from another thread.
    Recorder recorder;
    DesktopPluginScript script;
    script.answerDelayMs = 5;
    script.rewardedCompletes = false;
    // The game asks for a and b, and the script prices a and z. Only a is in both, so the price
    // answer carries one id.
    script.prices = {{"a", "1 €"}, {"z", "9 €"}};
    DesktopVellPlugin plugin(dir.path(), script);
    plugin.InitGame({"a", "b"}, {}, {}, "interstitial-unit", "rewarded-unit", "key", "app", "url", &recorder);
    plugin.ShowRewardedVideo("FreeCoins");
    plugin.BuyItem("a");
    plugin.ShowInterstitial("LevelFinish");
    plugin.ShowExitAd();
    plugin.WaitIdle();
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{"init", "prices 1", "reward skipped", "buy a ok",
                                                          "interstitial", "exit"}));
    EXPECT_TRUE(recorder.AllOffTheCallerThread(std::this_thread::get_id()));
    const auto init = engine::PluginRecords::Read(plugin.RecordsFile(), "InitGame");
    ASSERT_EQ(init.size(), 1u);
    // Searches the whole written record, so the unit id would be found under whatever key it
    // stood.
    EXPECT_EQ(init[0].dump().find("rewarded-unit"), std::string::npos) << "ids and keys are never recorded";
}

// Requests that arrive while the answer thread waits for a due answer grow its queue under it (the
// sanitizer run sees a wait on a moved element).
TEST(DesktopVellPluginTest, RequestsDuringAWaitAreAllAnsweredInOrder) {
    testing_support::TempDir dir;
    Recorder recorder;
    DesktopPluginScript script;
    script.answerDelayMs = 30;
    DesktopVellPlugin plugin(dir.path(), script);
    plugin.InitGame({"a"}, {}, {}, "", "", "", "", "", &recorder);
    // Gets the init answer out of the way, so the loop below starts with an empty queue.
    plugin.WaitIdle();
    std::vector<std::string> expected{"init"};
    // Each buy adds one expected entry, so a lost, doubled or extra answer makes the lists differ.
    for (int i = 0; i < 200; ++i) {
        plugin.BuyItem("a");
        expected.push_back("buy a ok");
    }
    plugin.WaitIdle();
    EXPECT_EQ(recorder.Calls(), expected);
}

TEST(DesktopVellPluginTest, AnInitThatNeverCompletesAnswersNothing) {
    testing_support::TempDir dir;
    Recorder recorder;
    DesktopPluginScript script;
    script.initCompletes = false;
    DesktopVellPlugin plugin(dir.path(), script);
    plugin.InitGame({"a"}, {}, {}, "", "", "", "", "", &recorder);
    // WaitIdle has to return even though the init is never answered; a request without an answer
    // must not count as pending.
    plugin.WaitIdle();
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST(PluginRecordsTest, BrokenLinesAreSkippedAndTextsStayIntact) {
    testing_support::TempDir dir;
    engine::PluginRecords records(dir / engine::PluginRecords::kFileName);
    // The file holds one record per line, so the line break inside this text must be written
    // escaped and come back as it was.
    records.Append("UMEvent", {{"eventId", "quote \" and \n newline"}});
    // Written past the records object. The temporary stream closes at the end of the statement,
    // and the line break keeps the next record on a line of its own.
    std::ofstream(dir / engine::PluginRecords::kFileName, std::ios::app) << "{not json\n";
    records.Append("RateUs");
    const auto all = engine::PluginRecords::Read(dir / engine::PluginRecords::kFileName);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["eventId"], "quote \" and \n newline");
    EXPECT_EQ(all[1]["call"], "RateUs");
}

TEST(DeviceIdentifierTest, StableInOneFolderAndRemadeWhenTheFileIsNoId) {
    testing_support::TempDir dir;
    const std::string id = engine::DeviceIdentifier::Get(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::DeviceIdentifier::Get(dir.path()), id);
    testing_support::TempDir other;
    EXPECT_NE(engine::DeviceIdentifier::Get(other.path()), id);
    // Text that is no id must not be handed on as one: a new id is made, and the last check shows
    // that it was stored too.
    std::ofstream(dir / engine::DeviceIdentifier::kFileName, std::ios::trunc) << "../../etc/passwd";
    const std::string remade = engine::DeviceIdentifier::Get(dir.path());
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, id);
    EXPECT_EQ(engine::DeviceIdentifier::Get(dir.path()), remade);
}

}  // namespace

namespace {

// The stand-in store's books across runs of the game, as a kill leaves them.
TEST(DesktopVellPluginTest, APaidPurchaseAnsweredNowhereIsAnsweredOnceAtTheNextStart) {
    testing_support::TempDir dir;
    {
        Recorder recorder;
        DesktopPluginScript held;
        // Ten minutes, far longer than the test runs. Leaving the block destroys the plugin with
        // both answers still open.
        held.answerDelayMs = 600000;  // the game is gone before the answer
        DesktopVellPlugin plugin(dir.path(), held);
        plugin.InitGame({"coins"}, {}, {}, "", "", "", "", "", &recorder);
        plugin.BuyItem("coins");
        DesktopPluginScript failing = held;
        failing.purchaseSucceeds = false;
        // The new script applies to later requests. The first buy was already booked as paid when
        // it was made, so the change does not undo it.
        plugin.SetScript(failing);
        plugin.BuyItem("coins");  // not paid: nothing to deliver later
    }
    // Two more runs on the same folder. The first delivers the paid purchase right after the init;
    // the second gets only the init, since a delivered purchase is not repeated. The failed buy
    // appears in neither.
    for (const std::vector<std::string>& expected :
         {std::vector<std::string>{"init", "buy coins ok"}, std::vector<std::string>{"init"}}) {
        Recorder recorder;
        DesktopVellPlugin plugin(dir.path(), DesktopPluginScript{});
        plugin.InitGame({"coins"}, {}, {}, "", "", "", "", "", &recorder);
        plugin.WaitIdle();
        EXPECT_EQ(recorder.Calls(), expected);
    }
}

TEST(DesktopVellPluginTest, OnlyANonConsumableItSoldIsRestored) {
    testing_support::TempDir dir;
    Recorder recorder;
    DesktopVellPlugin plugin(dir.path(), DesktopPluginScript{});
    // The first list holds the consumables and the second the non-consumables, and that alone
    // decides what RestorePurchase accepts.
    plugin.InitGame({"coins"}, {"pass", "adfree"}, {}, "", "", "", "", "", &recorder);
    plugin.BuyItem("pass");
    plugin.BuyItem("coins");
    plugin.WaitIdle();
    EXPECT_TRUE(plugin.RestorePurchase("pass"));
    EXPECT_FALSE(plugin.RestorePurchase("adfree")) << "never sold";
    EXPECT_FALSE(plugin.RestorePurchase("coins")) << "consumable";
    plugin.WaitIdle();
    // The last entry is the restore, answered like a purchase. The two refused restores add
    // nothing.
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{"init", "buy pass ok", "buy coins ok", "buy pass ok"}));
}

TEST(DesktopVellPluginTest, UnreadableBooksAreSetAsideAndStartEmpty) {
    testing_support::TempDir dir;
    // Written before the plugin exists, so the broken file is what it finds at the start.
    std::ofstream(dir / engine::StoreLedger::kFileName) << "{ not json";
    Recorder recorder;
    DesktopVellPlugin plugin(dir.path(), DesktopPluginScript{});
    plugin.InitGame({"coins"}, {}, {}, "", "", "", "", "", &recorder);
    plugin.WaitIdle();
    EXPECT_EQ(recorder.Calls(), std::vector<std::string>{"init"});
    EXPECT_TRUE(plugin.Ledger().Orders().empty());
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The comparison adds 1 per match. Only the start of the name is compared, as the rest of
        // it is left open.
        asideFiles += entry.path().filename().string().starts_with(
            std::string(engine::StoreLedger::kFileName) + ".unreadable-");
    }
    EXPECT_EQ(asideFiles, 1);
}

}  // namespace
