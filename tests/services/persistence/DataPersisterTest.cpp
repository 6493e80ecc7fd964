/*
 * Tests DataPersister, the table of saved player data, against a real file in the fixture's
 * folder. A getter answers from the table in memory or falls back to a default, taken from code,
 * the framework store or the JSON tables; some defaults are stored at once, others not until a
 * setter runs. Records are handed out as shared objects, so changes made in place must reach the
 * file as well. Restart tests write with Persist, let the persister go and Open a new one on the
 * same folder, preferences and store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/Preferences.h"
#include "engine/serial/Tables.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/data/GameResources.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/PackageInfo.h"
#include "game/services/persistence/PriceData.h"
#include "tests/framework/datastore/DataStoreTestSupport.h"
#include "tests/services/data/LogCapture.h"

namespace game {
namespace {

using engine::nrbf::Value;

// Decodes a raw table value, for checking what was stored where the getter would answer with
// something else.
engine::nrbf::Result<ShopBallData> B(const Value& v) {
    return DataPersisterTypes::Binder().FromValue<ShopBallData>(v);
}

class MemoryStore final : public IDataService {
public:
    void Save() override {}
    void Load() override {}
    void SetValue(DataStoreKey key, Value value) override { values[key] = std::move(value); }
    // Looks the key up with find, because operator[] would insert an entry for a missing key; such
    // a key gives a default Value.
    Value GetValue(DataStoreKey key) override {
        auto it = values.find(key);
        return it == values.end() ? Value() : it->second;
    }
    void RemoveAllData() override { values.clear(); }
    void ForceSave() override {}
    void Remove(DataStoreKey key) override { values.erase(key); }
    std::map<DataStoreKey, Value> values;
};

class DataPersisterTest : public ::testing::Test, public testing_support::StoreFixture {
protected:
    // dir belongs to a base class, so it exists before prefs_ and tables_ build their paths from
    // it.
    DataPersisterTest() : prefs_(dir.path() / "prefs.json") {}
    void SetUp() override { GameResources::SetRoot(engine::Resources::DefaultAssetsRoot()); }
    void TearDown() override {
        // The table root and BallName are static, so a change left in place would carry over into
        // the next test.
        GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        DataPersister::BallName.clear();
    }

    // Each call makes a new persister over the same folder, preferences and store, which is how
    // the tests act out a restart.
    std::unique_ptr<DataPersister> Open() {
        return std::make_unique<DataPersister>(dir.path().string(),
                                               DataPersister::Platform{&prefs_, nullptr, &store_});
    }
    // ForceSave can leave a write pending; waiting for it here lets a following Open read the
    // complete file.
    void Persist(DataPersister& p) {
        gateOpen = true;
        p.ForceSave();
        p.WaitForPendingWrite();
    }
    // A folder of default tables with only the given files.
    void UseTables(std::map<std::string, std::string> files) {
        std::filesystem::create_directories(tables_);
        for (const auto& [name, text] : files)
            std::ofstream(tables_ / (name + ".json")) << text;
        // Table lookups now go to this folder, so a table left out of files counts as missing and
        // does not fall back to the shipped one.
        GameResources::SetRoot(tables_);
    }

    testing_support::LogCapture log_;
    engine::Preferences prefs_;
    MemoryStore store_;
    std::filesystem::path tables_ = dir.path() / "tables";
};

TEST_F(DataPersisterTest, FreshSaveReadsTheDefaults) {
    store_.values[DataStoreKey::SessionCount] = Value(std::int32_t{5});
    auto p = Open();
    EXPECT_EQ(p->GetTurnCount(), 8);
    EXPECT_TRUE(p->GetShouldShowBalanceInEGO());
    EXPECT_TRUE(p->GetIsHelpshiftActive());
    EXPECT_FALSE(p->GetPassVIP());
    EXPECT_EQ(p->GetSpendingCount(), 0);
    EXPECT_EQ(p->GetGamePlatformId(), "");
    EXPECT_EQ(p->GetSelectBallName(), "");
    for (auto date : {p->GetWinStreak(), p->GetPass(), p->GetVIP(), p->GetSign(), p->GetTurnAdsTurn(),
                      p->GetTask(), p->GetFirstSessionDate(), p->GetFacebookTokenExpiresAt()}) {
        EXPECT_EQ(date.Ticks(), engine::DateTime::MinValue().Ticks());
    }
    using T = InventoryItemType;
    const std::map<T, bool> nine{
        {T::Timer, true},          {T::Tnt, true},          {T::Puzzle, true},
        {T::StarChest, true},      {T::GiftedLife, true},   {T::Life, true},
        {T::UnlimitedLives, true}, {T::TreasureLife, true}, {T::FortuneWheelLife, true}};
    EXPECT_EQ(p->GetInventoryDelta(), nine);
    EXPECT_FALSE(p->HasKeyInCache(DataPersister::KEY_GET_INVENTORY_DELTA));
    EXPECT_TRUE(p->GetInventory().empty());

    // Copied from the framework store once, then kept here.
    EXPECT_EQ(p->GetSessionCount(), 5);
    // With the source emptied, the 5 can only come from the persister's own copy.
    store_.values.clear();
    EXPECT_EQ(p->GetSessionCount(), 5);

    // Made and stored at once, or made anew on every call until a setter stores one.
    auto tries = p->GetUserLevelTryCountData();
    EXPECT_EQ(p->GetUserLevelTryCountData(), tries);
    EXPECT_TRUE(p->HasKeyInCache(DataPersister::KEY_LEVEL_TRY_COUNT_DATA));
    EXPECT_TRUE(p->GetCoinAddBlockIndexList().empty());
    EXPECT_FALSE(p->HasKeyInCache(DataPersister::KEY_COIN_ADD_BLOCK_INDEX));
    p->SetCoinAddBlockIndexList({4, 9}, false);
    EXPECT_EQ(p->GetCoinAddBlockIndexList(), (std::vector<int>{4, 9}));

    // While the static BallName is set it wins over the stored choice, so the ball passed to the
    // setter does not show.
    DataPersister::BallName = "ball_trial";
    p->SetSelectBallName("ball_owned");
    EXPECT_EQ(p->GetSelectBallName(), "ball_trial");
}

TEST_F(DataPersisterTest, StoredItemsSurviveARestart) {
    const auto vip = engine::DateTime(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
    {
        auto p = Open();
        p->SetTurnCount(3, true);
        p->SetPassVIP(true, false);
        p->SetVIP(vip, false);
        p->SetGamePlatformId("platform-1", false);
        p->SetInventory({{InventoryItemType::Coin, 250}, {InventoryItemType::Hammer, 2}}, false);
        p->SetNameData(NameData("Ada", 1, "avatar_3"), false);
        p->SetBuyPackageQueue({PackageInfo(7, State::InGame, 100, "pack", false, nullptr)});
        p->SetPaymentPackages({{"p1", PriceData("1.99", "$1.99", "p1", "USD")}}, false);
        p->GetUserLevelTryCountData()->IncrementTryCountForLevel(12);
        p->SetUserLevelTryCountData(p->GetUserLevelTryCountData(), false);
        auto save = p->GetSaveData();
        save->DailyDay = 4;
        save->BallKey.push_back("ball_red");
        p->SetSaveData(save, true);
        Persist(*p);
    }
    auto p = Open();
    EXPECT_EQ(p->GetTurnCount(), 3);
    EXPECT_TRUE(p->GetPassVIP());
    EXPECT_EQ(p->GetVIP().Ticks(), vip.Ticks());
    EXPECT_EQ(p->GetGamePlatformId(), "platform-1");
    EXPECT_EQ(p->GetInventory().at(InventoryItemType::Coin), 250);
    EXPECT_EQ(p->GetNameData(), NameData("Ada", 1, "avatar_3"));
    ASSERT_EQ(p->GetBuyPackageQueue().size(), 1u);
    EXPECT_EQ(p->GetBuyPackageQueue()[0].state, State::InGame);
    EXPECT_FLOAT_EQ(p->GetPaymentPackages().at("p1").RealPrice, 1.99f);
    EXPECT_EQ(p->GetUserLevelTryCountData()->GetTryCountForLevel(12), 1);
    EXPECT_EQ(p->GetSaveData()->DailyDay, 4);
    EXPECT_EQ(p->GetSaveData()->BallKey, std::vector<std::string>{"ball_red"});
    EXPECT_EQ(p->GetSaveData()->FreeIsget.size(), 31u);
    // No report means that none of the records read above fell back to a default because its
    // decoding failed.
    EXPECT_TRUE(crashes.exceptions.empty());
}

TEST_F(DataPersisterTest, ChangesMadeInPlaceReachTheFileOnAForcedSave) {
    {
        auto p = Open();
        p->GetSaveData();
        // This first write puts the unchanged record into the file, so the 17 can only get there
        // through the second write.
        Persist(*p);
        p->GetSaveData()->TaskBrick = 17;  // no setter called
        p->SaveData();
        Persist(*p);
    }
    EXPECT_EQ(Open()->GetSaveData()->TaskBrick, 17);
}

TEST_F(DataPersisterTest, ChangesMadeInPlaceGoOutWithTheSaveLoopsNextWrite) {
    {
        auto p = Open();
        p->GetSaveData();
        Persist(*p);
        p->GetSaveData()->TaskBrick = 23;  // no setter called
        p->SetPassVIP(true, false);        // another key's change makes the write due
        // Nothing forces a save here; running the frames gives the save loop its turn. The write
        // takes the records as they are at that moment, so TaskBrick goes along although only the
        // pass was set.
        frames.Run(1.5, 0.1);
        p->WaitForPendingWrite();
    }
    EXPECT_EQ(Open()->GetSaveData()->TaskBrick, 23);
}

TEST_F(DataPersisterTest, ObsoleteKeysAreRemovedAtStartWithoutMarkingAChange) {
    engine::nrbf::StringTable old;
    for (const char* key : DataPersister::ObsoleteKeys())
        old[key] = Value(std::int32_t{1});
    // A live key beside the obsolete ones, here and in the preferences, shows that the cleanup
    // removes by name and leaves the rest alone.
    old[DataPersister::KEY_TURN_COUNT_DATA] = Value(std::int32_t{5});
    WriteRaw("persist.dat", engine::nrbf::WriteStringTable(old).value());
    for (const char* key : DataPersister::ObsoletePreferenceKeys())
        prefs_.SetInt(key, 1);
    prefs_.SetInt("DidSeePrelevelBoosterTutorial", 1);

    auto p = Open();
    ASSERT_EQ(DataPersister::ObsoleteKeys().size(), 18u);
    for (const char* key : DataPersister::ObsoleteKeys())
        EXPECT_FALSE(p->HasKeyInCache(key)) << key;
    for (const char* key : DataPersister::ObsoletePreferenceKeys())
        EXPECT_FALSE(prefs_.HasKey(key)) << key;
    EXPECT_EQ(p->GetTurnCount(), 5);
    EXPECT_EQ(p->GetDidSeePrelevelBoosterTutorial(), 1);
    EXPECT_FALSE(p->SaveRequired());
}

TEST_F(DataPersisterTest, NewSaveRecordFollowsThePassAndStreakTables) {
    auto p = Open();
    auto save = p->GetSaveData();
    // A new record gets one flag for each row of its table, so the list lengths follow the tables;
    // the free list comes to 31.
    EXPECT_EQ(save->FreeIsget, std::vector<bool>(31, false));
    EXPECT_EQ(save->GoldIsget.size(), p->GetGoldPassData()->gold_pass.size());
    EXPECT_EQ(save->WinStreakBox.size(), p->GetWinStreakData()->Win_streak.size());
    EXPECT_TRUE(save->TaskRandom.empty() && save->BallKey.empty() && save->TodayTask.empty());
    EXPECT_EQ(save->RandomProp, 0);
    EXPECT_EQ(p->GetSaveData(), save);
    EXPECT_TRUE(p->HasKeyInCache(DataPersister::KEY_GOLD_PASS_DATA));
}

TEST_F(DataPersisterTest, NewSaveRecordWithMissingOrBrokenTablesHasEmptyLists) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> reports;
    };
    // Reports are expected in order, the pass before the streak. A missing file gives just
    // SaveData Default, while a file that cannot be decoded gives its command's report first.
    // Damage stays with its own list: with the pass broken, the two streak rows still give two
    // flags.
    const Case cases[] = {
        {"both missing", {}, {"SaveData Default", "SaveData Default"}},
        {"pass broken",
         {{"GoldPasss", "{\"free\": 3}"}, {"WinStreak", R"({"Win_streak":[{},{}]})"}},
         {"GetGoldPassCommand", "SaveData Default"}},
        {"streak not JSON",
         {{"GoldPasss", R"({"free":[{}],"gold_pass":[]})"}, {"WinStreak", "{"}},
         {"GetWinStreakCommand", "SaveData Default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tables_);
        // Removed so that a record saved by the previous case is not read in place of a new
        // default.
        std::filesystem::remove(dir.path() / "persist.dat");
        UseTables(c.files);
        crashes.exceptions.clear();
        log_.Clear();
        auto p = Open();
        auto save = p->GetSaveData();
        ASSERT_TRUE(save);
        EXPECT_EQ(crashes.exceptions, c.reports);
        EXPECT_FALSE(log_.Errors().empty());
        const bool passOk =
            c.files.count("GoldPasss") && c.files.at("GoldPasss").find("[{}]") != std::string::npos;
        EXPECT_EQ(save->FreeIsget.size(), passOk ? 1u : 0u);
        // Two flags are expected only for "pass broken". In the last case the streak file exists
        // but does not parse, and there passOk is true, so the expression gives 0.
        EXPECT_EQ(save->WinStreakBox.size(), c.files.count("WinStreak") && passOk == false ? 2u : 0u);
        EXPECT_TRUE(p->HasKeyInCache(DataPersister::KEY_SAVE_DATA));
    }
}

TEST_F(DataPersisterTest, TablesComeFromTheSaveOnceStored) {
    auto p = Open();
    EXPECT_FALSE(p->HasKeyInCache(DataPersister::KEY_WHEEL_PRIZE_DATA));
    // The first read loads the shipped table and stores it. From then on the stored one answers,
    // so the custom table set below comes back as the same object.
    auto wheel = p->GetWheelPrizeData();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->wheel_prize_data.size(), 8u);
    EXPECT_TRUE(p->HasKeyInCache(DataPersister::KEY_WHEEL_PRIZE_DATA));

    auto custom = std::make_shared<WheelPrizeData>();
    custom->wheel_prize_data.resize(2);
    p->SetWheelPrizeData(custom, false);
    EXPECT_EQ(p->GetWheelPrizeData(), custom);
    EXPECT_EQ(p->GetMissionData()->DailyMissionInfoList.size(), 7u);
    EXPECT_EQ(p->GetDailyCheckInData()->daily_prize_data.size(), 7u);

    // The ball catalogue is always the shipped one.
    auto balls = std::make_shared<ShopBallData>();
    // An empty list is stored here, yet the getter still returns the shipped entries.
    p->SetShopBallData(balls, false);
    EXPECT_FALSE(p->GetShopBallData()->ShopBallInfoList.empty());
    const auto shipped = p->GetShopBallData()->ShopBallInfoList;
    // Finds the first ball not yet owned, so that earning it makes a visible change. The ball
    // after it must exist too, to show that its neighbour keeps its flag.
    std::size_t target = 0;
    while (target < shipped.size() && shipped[target].isGet)
        ++target;
    ASSERT_LT(target + 1, shipped.size());
    p->EarnShopBall(shipped[target].key, true);
    // Read raw, since GetShopBallData answers with the shipped list and would hide the earned
    // flag.
    auto earned = B(p->GetValue(DataPersister::KEY_SHOP_BALL_DATA));
    ASSERT_TRUE(earned.ok());
    EXPECT_TRUE(earned->ShopBallInfoList[target].isGet);
    EXPECT_EQ(earned->ShopBallInfoList[target + 1].isGet, shipped[target + 1].isGet);
}

TEST_F(DataPersisterTest, OlderNicknameKeyMovesIntoTheNameRecord) {
    engine::nrbf::StringTable old;
    old[DataPersister::KEY_NICKNAME] = Value("Grace");
    WriteRaw("persist.dat", engine::nrbf::WriteStringTable(old).value());
    auto p = Open();
    NameData name = p->GetNameData();
    // The old text becomes the Name, and the fields the old key did not have start at 0 and empty.
    EXPECT_EQ(name.Name, "Grace");
    EXPECT_EQ(name.ChangeCount, 0);
    EXPECT_EQ(name.Avatar, "");
    EXPECT_FALSE(p->HasKeyInCache(DataPersister::KEY_NICKNAME));
    EXPECT_TRUE(p->HasKeyInCache(DataPersister::KEY_NICKNAME_DATA));
}

TEST_F(DataPersisterTest, WrongKindUnderAKeyReadsTheDefaultAndIsReported) {
    auto p = Open();
    p->SetValue(DataPersister::KEY_SAVE_DATA, Value(std::int32_t{3}), false);
    p->SetValue(DataPersister::KEY_TURN_COUNT_DATA, Value("eight"), false);
    EXPECT_EQ(p->GetTurnCount(), 8);
    auto save = p->GetSaveData();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->FreeIsget.size(), 31u);
    // Only the record is reported; the text under the turn count falls back to 8 without a report.
    EXPECT_EQ(crashes.exceptions, std::vector<std::string>{"DataPersister Read"});
}

TEST_F(DataPersisterTest, ARecordOfTheWrongShapeStaysInTheFileUntilThePlayerChangesIt) {
    // Another record class where the save record belongs (a newer build's layout, say).
    const Value foreign = DataPersisterTypes::Binder().ToValue(NameData("not a save record", 4, "owl"));
    {
        auto p = Open();
        p->SetValue(DataPersister::KEY_SAVE_DATA, foreign, false);
        Persist(*p);
    }
    {
        auto p = Open();
        auto save = p->GetSaveData();
        ASSERT_TRUE(save);
        EXPECT_TRUE(save->BallKey.empty());
        EXPECT_EQ(p->GetSaveData(), save);
        // Handing back the unchanged default does not count as a change, so the foreign value
        // keeps its key. The turn count below is a real change, so the write does take place.
        p->SetSaveData(save, true);
        p->SetTurnCount(5, true);
        Persist(*p);
        // Reported once, however often it is read.
        EXPECT_EQ(crashes.exceptions, std::vector<std::string>{"DataPersister Read"});
    }
    {
        auto p = Open();
        EXPECT_EQ(p->GetTurnCount(), 5);
        // Compared raw, because GetSaveData would give a default. The value must have come through
        // a load, a failed decode and a write unaltered.
        EXPECT_TRUE(p->GetValue(DataPersister::KEY_SAVE_DATA) == foreign);
        auto save = p->GetSaveData();
        // The default now differs from what was handed out, so setting it replaces the foreign
        // value for good.
        save->BallKey.push_back("ball_red");
        save->TaskBrick = 3;
        p->SetSaveData(save, true);
        Persist(*p);
    }
    auto p = Open();
    EXPECT_EQ(p->GetSaveData()->BallKey, std::vector<std::string>{"ball_red"});
    EXPECT_EQ(p->GetSaveData()->TaskBrick, 3);
}

TEST_F(DataPersisterTest, RemoveAllDataEmptiesTheTableAndMarksAChange) {
    auto p = Open();
    // Holding save keeps its address in use, so the new record below cannot compare equal by
    // chance.
    auto save = p->GetSaveData();
    p->RemoveAllData();
    EXPECT_TRUE(p->dataCache().empty());
    EXPECT_TRUE(p->SaveRequired());
    EXPECT_NE(p->GetSaveData(), save);
}

}  // namespace
}  // namespace game
