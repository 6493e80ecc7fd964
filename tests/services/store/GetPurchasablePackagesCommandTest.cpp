/*
 * Checks where the store's packages table comes from: a backend reply, the stored copy, or the
 * built-in screen when there is neither. The tests build replies with the fixture's Screen and
 * Package, send them through Reply and read the outcome from the command's static getters. The
 * table is static and outlives the command that filled it, so Reset has to stand between runs that
 * must not see each other's table. Reset keeps the bound data service, which lets a test play a
 * restart inside one process.
 */
#include "game/services/store/GetPurchasablePackagesCommand.h"

#include <gtest/gtest.h>

#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "tests/services/store/StoreFixture.h"

namespace {

using game::GetPurchasablePackagesCommand;
using game::SaleScreenBundle;
using Command = GetPurchasablePackagesCommand;

class GetPurchasablePackagesCommandTest : public ::testing::Test, public store_test::StoreFixture {
protected:
    // Nests the argument under products.packages. The elements there are screens; each carries its
    // own packages under bundles.
    engine::Json Products(engine::Json packages) {
        return {{"products", {{"packages", std::move(packages)}}}};
    }
};

TEST_F(GetPurchasablePackagesCommandTest, AsksWithTheAdvertisingId) {
    Command command;
    EXPECT_EQ(command.CommandType, "get_and_products");
    ASSERT_TRUE(command.Parameters);
    EXPECT_EQ(command.Parameters->size(), 1u);
    EXPECT_TRUE(command.Parameters->contains("device_id"));
}

TEST_F(GetPurchasablePackagesCommandTest, WithoutReplyOrStoredTableTheBuiltInScreenServes) {
    EXPECT_EQ(Command::GetAllBundles(), nullptr);
    const auto screen = Command::GetCoinBundles(Command::COIN_STORE_DEFAULT);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->GetSaleBundles().size(), 12u);
    EXPECT_EQ((*screen)[0].Id, "com.lumarest.zentrix.coins.199");
    EXPECT_EQ((*screen)[11].Id, "com.lumarest.zentrix.bundle.9999");
    // With 12 bundles the last index is 11, so 99 is clamped to the last bundle. The lookup by
    // value on the next lines can give null instead, which a caller has to check.
    EXPECT_EQ(screen->GetBundleByIndex(99)->Id, "com.lumarest.zentrix.bundle.9999");
    EXPECT_EQ(screen->GetBundleCloseToValue(1500)->Id, "com.lumarest.zentrix.bundle.1299");
    EXPECT_EQ(screen->GetBundleCloseToValue(100), nullptr);
    EXPECT_EQ(Command::getCoinBundleById("com.lumarest.zentrix.bundle.999")->Value, 500);
    EXPECT_EQ(Command::GetAllCoinBundles().size(), 12u);
    EXPECT_TRUE(store.values.empty()) << "the built-in table is not stored";
}

TEST_F(GetPurchasablePackagesCommandTest, AReplyReplacesTheTableIsStoredAndReadsBack) {
    Reply(true,
          Products({Screen("COIN_STORE_DEFAULT", "0",
                           {Package(2, "p.coins.2", 500, "$5"), Package(1, "p.coins.1", 150, "$1")}),
                    Screen("SALE_POPUP", "[]", {Package(1, "p.sale", 10, "$1")}),
                    Screen("PIGGY_BANK", R"([{"package_id":"p.pig","step":1}])", engine::Json::array())}));
    const auto* table = Command::GetAllBundles();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 2u) << "disabled screens are skipped";
    const SaleScreenBundle& coins = *table->at(0).second;
    EXPECT_FALSE(coins.MetaData) << "\"0\" means no metadata";
    EXPECT_EQ(coins.SetId, 3);
    EXPECT_EQ(coins.VariantId, "v2");
    EXPECT_DOUBLE_EQ(coins.CountdownTimerExpires, 1.5e9);
    ASSERT_EQ(coins.GetSaleBundles().size(), 2u);
    // The reply lists p.coins.2 ahead of p.coins.1, and it stays first although its
    // ordinal_position is the higher one.
    const auto& first = coins[0];
    EXPECT_EQ(first.Id, "p.coins.2");
    // The hash is the product name, not the "h" that the fixture sends in the package.
    EXPECT_EQ(first.Hash, "p.coins.2");
    EXPECT_EQ(first.Value, 500);
    EXPECT_EQ(first.OldValue, 250);
    EXPECT_TRUE(first.MostPopular);
    EXPECT_EQ(first.RealId, 102);
    EXPECT_EQ(first.DefaultPrice, "$5");
    EXPECT_TRUE(coinStore.IsStoreReady()) << "the reply builds the coin store";

    // The next run starts from the stored copy, in the same classes and order, also after the trip
    // through the file format and its whitelist.
    const auto before = *table;
    auto bytes = engine::nrbf::Writer().Write(store.values.at(game::DataStoreKey::CoinsBundlesData));
    ASSERT_TRUE(bytes) << bytes.error().message;
    game::DataPersisterTypes::Binder();
    auto read = engine::nrbf::Reader(game::StoredTypes::Registry()).Read(bytes.value());
    ASSERT_TRUE(read) << read.error().message;
    // Puts the re-read object in place of the one the command stored, so that the restart below
    // depends on what survives the file format.
    store.values[game::DataStoreKey::CoinsBundlesData] = read.value();
    // Reset drops the table in memory and SetDefaults loads the stored one. The comparison uses
    // the copy in before, because table points into the state being reset.
    Command::Reset();
    Command::SetDefaults();
    ASSERT_NE(Command::GetAllBundles(), nullptr);
    const auto& after = *Command::GetAllBundles();
    ASSERT_EQ(after.size(), before.size());
    // Comparing index by index pins the order of the screens; the second halves are pointers, so
    // their contents are compared.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        EXPECT_EQ(*after[i].second, *before[i].second);
    }
}

TEST_F(GetPurchasablePackagesCommandTest, RepliesThatBringNoUsablePackages) {
    struct Case {
        const char* name;
        bool success;
        engine::Json result;
        bool storedTable;  // a table was stored before
        std::size_t expectedScreens;
        bool crash;
    };
    // Same metadata and package layout as the accepted COIN_STORE_DEFAULT screen below, so it is
    // the screen's name that disables it.
    const engine::Json onlyDisabled = Products({Screen("COIN_STORE_1", "0", {Package(1, "x", 1, "$1")})});
    // The number 42 stands where a screen object belongs, which makes reading the reply fail.
    const engine::Json brokenScreen = Products({42});
    const Case cases[] = {
        {"only a disabled screen: an empty table is stored", true, onlyDisabled, false, 0, false},
        {"empty packages keep a fresh start's table absent", true, Products(engine::Json::array()), false, 1,
         false},
        {"absent packages keep the previous table", true, engine::Json::object(), true, 1, false},
        {"a failed call falls back to the stored table", false, engine::Json::object(), true, 1, false},
        {"an unreadable reply is reported and falls back", true, brokenScreen, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the table, the store, the crash list and the coin store
        // are emptied before each.
        Command::Reset();
        store.values.clear();
        crashes.exceptions.clear();
        coinStore.Reset();
        // The earlier table is made by a real reply, which leaves it both in memory and in the
        // store. That reply also reaches the coin store, hence the second coinStore.Reset().
        if (c.storedTable) {
            Reply(true, Products({Screen("COIN_STORE_DEFAULT", "0", {Package(1, "stored.1", 7, "$1")})}));
            coinStore.Reset();
        }
        Reply(c.success, c.result);
        // Must come before GetAllBundles: on a fresh start the table is absent until this getter
        // brings in the built-in screen.
        const auto screen = Command::GetCoinBundles(Command::COIN_STORE_DEFAULT);
        ASSERT_NE(Command::GetAllBundles(), nullptr);
        EXPECT_EQ(Command::GetAllBundles()->size(), c.expectedScreens);
        // An empty table still counts as a table: the built-in screen does not step in, and
        // COIN_STORE_DEFAULT gives null.
        if (c.expectedScreens == 0) {
            EXPECT_FALSE(screen);
            EXPECT_FALSE(coinStore.IsStoreReady());
            EXPECT_TRUE(store.values.contains(game::DataStoreKey::CoinsBundlesData));
        } else {
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->GetSaleBundles().front().Id,
                      c.storedTable ? "stored.1" : "com.lumarest.zentrix.coins.199");
        }
        EXPECT_EQ(crashes.exceptions, c.crash ? std::vector<std::string>{"GetPurchasablePackagesCommand"}
                                              : std::vector<std::string>{});
    }
}

}  // namespace
