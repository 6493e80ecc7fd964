/*
 * Checks the coin store from its catalogue to the credited purchase: how the ladder of steps
 * orders and marks the items, what a purchase adds to the inventory, and how the lists are
 * filtered. The fixture supplies the store, inventory, persister and purchase notifications, and
 * Initialize has to run before the store lists anything. A completed purchase credits the
 * inventory and may raise the largest purchased step, which the persister keeps and which arranges
 * the listing. One test sends its purchase through the platform plugin, to cover a response that
 * arrives before the store can take it.
 */
#include "game/services/store/CoinStoreHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/services/store/StoreItemFactory.h"
#include "tests/services/store/StoreFixture.h"

namespace {

using game::CoinStoreHelper;
using game::InventoryItemType;
using game::StoreItemData;
using game::StoreItemType;

class CoinStoreHelperTest : public ::testing::Test, public store_test::StoreFixture {
protected:
    // "B300*" for a bundle of 300 coins shown in the compact view, "C150" for a coin pack not shown.
    std::vector<std::string> Listing() const {
        std::vector<std::string> out;
        for (const StoreItemData& item : *coinStore.Items()) {
            out.push_back((item.ItemType == StoreItemType::Bundle ? "B" : "C") +
                          std::to_string(item.CoinAmount()) + (item.ShowInLess ? "*" : ""));
        }
        return out;
    }
    // Stores the step directly, without a purchase, so nothing is credited. The store takes it
    // into account at its next Initialize.
    void Bought(int step) {
        auto data = persister->GetCoinStoreData();
        data->LargestPurchasedBundleStepId = step;
        persister->SetCoinStoreData(data, true);
    }
    static std::string Id(const std::string& kind, const std::string& price) {
        return "com.lumarest.zentrix." + kind + "." + price;
    }
};

TEST_F(CoinStoreHelperTest, TheLadderOfTheBuiltInTable) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        int storedStep;
        V listing;
    };
    // The bundles of steps 1 to 6 hold 300, 500, 1000, 2000, 4000 and 12500 coins. With step 1
    // stored, steps 2 and 3 are starred, which are B500 and B1000. B300 is missing from both
    // listings made after a purchase, while C15 and C150 are starred in all three.
    const Case cases[] = {
        {"no purchase: steps 1 and 2, bundles by coins upwards", 0,
         V{"B300*", "B500*", "B1000", "B2000", "B4000", "B12500", "C15*", "C150*", "C500*", "C1000", "C2000",
           "C4000", "C12500"}},
        {"after the starter: steps 2 and 3 and coin pack 1, bundles downwards", 1,
         V{"B12500", "B4000", "B2000", "B1000*", "B500*", "C15*", "C150*", "C500*", "C1000*", "C2000",
           "C4000", "C12500"}},
        {"after step 6: steps 6 and 5", 6,
         V{"B12500*", "B4000*", "B2000", "B1000", "B500", "C15*", "C150*", "C500", "C1000", "C2000", "C4000*",
           "C12500*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bought(c.storedStep);
        // Drops the listing of the case before, so that Initialize builds a new one from the step
        // just stored.
        coinStore.Reset();
        coinStore.Initialize();
        ASSERT_TRUE(coinStore.IsStoreReady());
        EXPECT_EQ(Listing(), c.listing);
        EXPECT_EQ(coinStore.DidPurchaseAnyBundle(), c.storedStep > 0);
    }
}

TEST_F(CoinStoreHelperTest, BuyingCreditsCoinsAndRewardsAndMovesTheLadder) {
    coinStore.Initialize();
    const int coinsBefore = inventory.GetBalance();
    notifications.TriggerPurchaseCompleted(Id("coins", "999"), "shop");  // the step-3 coin pack
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 1000);
    EXPECT_EQ(persister->GetCoinStoreData()->LargestPurchasedBundleStepId, 3);
    // The answer follows from the stored step, so a coin pack makes it true as well.
    EXPECT_TRUE(coinStore.DidPurchaseAnyBundle());
    // The ladder moved without another Initialize: bundles now run downwards, and the largest
    // comes first but without a star, since steps 3 and 4 are the ones shown.
    EXPECT_EQ(Listing().front(), "B12500");
    EXPECT_TRUE(coinStore.FindStoreItemByStep(3, StoreItemType::Bundle)->ShowInLess);
    EXPECT_TRUE(coinStore.FindStoreItemByStep(4, StoreItemType::Bundle)->ShowInLess);

    // A bundle's "rotor" reward arrives as Timer; a lower step leaves the ladder alone.
    notifications.TriggerPurchaseCompleted(Id("bundle", "999"), "shop");
    // This bundle holds 500 coins, so both purchases together add 1000 + 500. Its step is 2, below
    // the stored 3, which therefore stays.
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 1500);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Timer), 2);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::LaserBall), 2);
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Rotor), 0);
    EXPECT_EQ(persister->GetCoinStoreData()->LargestPurchasedBundleStepId, 3);

    // An id that is not in the catalogue credits nothing.
    notifications.TriggerPurchaseCompleted("com.example.unknown", "shop");
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 1500);
}

TEST_F(CoinStoreHelperTest, BeginnerGiftsAreCreditedFromTheirOwnTable) {
    coinStore.Initialize();
    const int coinsBefore = inventory.GetBalance();
    notifications.TriggerPurchaseCompleted("com.lumarest.zentrix.package.799", "beginner_gift");
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 1000);
    for (auto kind : {InventoryItemType::Timer, InventoryItemType::Tnt, InventoryItemType::Puzzle,
                      InventoryItemType::Thunder, InventoryItemType::Hammer, InventoryItemType::DoubleBall,
                      InventoryItemType::LaserBall}) {
        EXPECT_EQ(inventory.GetInventoryItemCount(kind), 10) << static_cast<int>(kind);
    }
    // The gift brings three hours of unlimited lives. The five seconds allow for time that passes
    // between the purchase and this check.
    EXPECT_GT(game::LivesHelper::GetUnlimitedLivesRemainingSeconds(), 3 * 3600 - 5);
    EXPECT_EQ(persister->GetCoinStoreData()->LargestPurchasedBundleStepId, 0) << "gifts are off the ladder";
}

TEST_F(CoinStoreHelperTest, ShopFilterByCoinsNeededAndTheFreeVideoItem) {
    coinStore.Initialize();
    // Brings the balance to exactly 100 whatever the fixture started with, by adding the
    // difference, which may be negative.
    inventory.AddInventoryItem(InventoryItemType::Coin, 100 - inventory.GetBalance(), "test");
    const auto coins = [](const std::vector<StoreItemData>& items) {
        std::vector<int> out;
        for (const auto& item : items) {
            out.push_back(item.CoinAmount());
        }
        return out;
    };
    ReachLevel(3);
    // With 100 coins in hand and 500 needed, the packs of 15 and 150 cannot close the gap and are
    // left out, and so is the bundle of 300. Passing true as the second argument brings that
    // bundle back, but not the two packs.
    EXPECT_EQ(coins(coinStore.GetStoreItems(500, false)),
              (std::vector<int>{500, 1000, 2000, 4000, 12500, 500, 1000, 2000, 4000, 12500}));
    EXPECT_EQ(coins(coinStore.GetStoreItems(500, true)),
              (std::vector<int>{300, 500, 1000, 2000, 4000, 12500, 500, 1000, 2000, 4000, 12500}));
    // The catalogue has 6 bundles and 7 coin packs, 13 items in all. A need of 0 coins filters
    // none of them by amount, so 12 means that the video item alone is missing.
    EXPECT_EQ(coins(coinStore.GetStoreItems(0, false)).size(), 12u) << "no video item below level 5";
    ReachLevel(5);
    EXPECT_EQ(coins(coinStore.GetStoreItems(0, false)).size(), 13u);
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "true");
    EXPECT_EQ(coins(coinStore.GetStoreItems(0, false)).size(), 12u) << "no video offline";
    // The setting is global and would keep later tests offline.
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
}

TEST_F(CoinStoreHelperTest, LookupsOverTheCatalogue) {
    EXPECT_FALSE(coinStore.IsStoreReady());
    EXPECT_TRUE(coinStore.GetStoreItems(0, false).empty());
    coinStore.Initialize();
    EXPECT_EQ(coinStore.GetUnlimitedLivesForCoin(4500)->Amount, 12);
    EXPECT_FALSE(coinStore.GetUnlimitedLivesForCoin(1500))
        << "the bundle of 1000 coins has no unlimited lives";
    EXPECT_FALSE(coinStore.GetUnlimitedLivesForCoin(100));
    EXPECT_EQ(CoinStoreHelper::GetMinBundleId(*coinStore.Items()), Id("bundle", "299"));
    EXPECT_EQ(coinStore.FindStoreItemByPackageId(""), nullptr);
    EXPECT_EQ(coinStore.GetStarterItem()->PackageId(), Id("bundle", "299"));
    // Step 6 is the top of the ladder, so the next bundle is the one below it.
    EXPECT_EQ(coinStore.GetNextBundleItem(*coinStore.FindStoreItemByStep(6, StoreItemType::Bundle))->StepId,
              5);
    EXPECT_NE(coinStore.FindStoreItemByPackageId(Id("bundle", "9999"))
                  ->ToString()
                  .find("-> Item: Timer - amount: 25"),
              std::string::npos);
}

TEST_F(CoinStoreHelperTest, PackagesWithoutMetadataAreLeftOut) {
    // The metadata names package "a" alone, so "b" is dropped below. Its step is a string and is
    // converted; the resulting StepId is 2, although the item was added with 1 as its first
    // argument.
    auto screen = std::make_shared<game::SaleScreenBundle>("COIN_STORE_DEFAULT", 0, 0, 0, "", 0, 0, 0, 0,
                                                           R"([{"package_id":"a","step":"2"}])", "");
    screen->AddBundle(game::SaleScreenBundleItem(1, "a", 10, false, false, 0, 0, 0, "$1"));
    screen->AddBundle(game::SaleScreenBundleItem(2, "b", 20, false, false, 0, 0, 0, "$2"));
    const auto items = game::StoreItemFactory(screen).GetPackages();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].PackageId(), "a");
    EXPECT_EQ(items[0].StepId, 2);
    // Metadata that cannot be parsed gives an empty list, the same as if no package were
    // described.
    screen->MetaData = "{not json";
    EXPECT_TRUE(game::StoreItemFactory(screen).GetPackages().empty());
}

TEST_F(CoinStoreHelperTest, APurchaseNoRequestWaitedForIsCreditedOnceTheStoreIsReadyAndCanWriteIt) {
    // Bound before the component is created, because the component gets its plugin from this
    // function.
    game::VellGameSDK::BindPlatform([this] {
        return std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
    });
    game::VellGameSDK* sdk = nullptr;
    frames.engine().Build(
        [&] { sdk = engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>(); });
    auto* plugin = static_cast<engine::DesktopVellPlugin*>(sdk->Plugin());
    const int coinsBefore = inventory.GetBalance();
    // A response without a request before it, as when a purchase is finished after a restart. The
    // pack holds 500 coins.
    plugin->SendBuyItemResponse(true, Id("coins", "599"));
    // Lets the plugin finish sending first, so that the frames stepped next can deliver the
    // response.
    plugin->WaitIdle();
    frames.Steps(3);
    EXPECT_EQ(inventory.GetBalance(), coinsBefore) << "kept until the store exists";
    coinStore.Initialize();
    frames.Steps(3);
    EXPECT_EQ(inventory.GetBalance(), coinsBefore) << "kept until the run's first save may write it";
    game::FirstSaveGate::Bind([] { return true; });
    frames.Step();
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 500);
    // Further frames must not credit the kept purchase a second time.
    frames.Steps(3);
    EXPECT_EQ(inventory.GetBalance(), coinsBefore + 500);
    // These bindings are static, and the platform function captures this test, so they are cleared
    // before the fixture is gone.
    game::FirstSaveGate::Bind(nullptr);
    coinStore.Reset();
    game::VellGameSDK::BindPlatform(nullptr);
}

TEST_F(CoinStoreHelperTest, TheLimitedTimePackNeedsLevel60AndSixTries) {
    // The helper keeps this pointer in static state, so the last line of the test clears it before
    // the persister is destroyed.
    game::UserLevelDataHelper::BindDataPersister(persister.get());
    auto tries = std::make_shared<game::UserLevelTryCountData>();
    // Level 61 gets the six tries that are needed and level 62 just one, so each condition can
    // fail while the other holds: level 59 with enough tries, then level 60 with too few.
    for (int i = 0; i < 6; ++i) {
        tries->IncrementTryCountForLevel(61);
    }
    tries->IncrementTryCountForLevel(62);
    persister->SetUserLevelTryCountData(tries, true);
    ReachLevel(59);
    EXPECT_FALSE(game::LimitedTimePackHelper::ShouldDisplay(61));
    ReachLevel(60);
    EXPECT_TRUE(game::LimitedTimePackHelper::ShouldDisplay(61));
    EXPECT_FALSE(game::LimitedTimePackHelper::ShouldDisplay(62));
    // Level and tries are still sufficient, so being offline is what turns the answer to false.
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "true");
    EXPECT_FALSE(game::LimitedTimePackHelper::ShouldDisplay(61));
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
    game::UserLevelDataHelper::BindDataPersister(nullptr);
}

}  // namespace
