/*
 * Checks the level progress records: which level a player has reached, how episodes follow from
 * levels, and which changes mark the store for saving. UserLevelDataHelper is static and caches
 * the highest level, so the fixture binds an in-memory store and an episode callback and resets
 * the cache around each test. Changes go in through SetDataOfLevel, UnlockLevel and
 * UpdateBulkLevelData, and the tests read back levels, stars and episodes derived from them. The
 * store's saves counter tells whether a save was asked for. A short test at the end covers the
 * counting of tries per level.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/serial/Tables.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/services/data/LogCapture.h"
#include "tests/support/MemoryDataService.h"

namespace game {
namespace {

using CountingStore = testing_support::MemoryDataService;

class UserLevelDataHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserLevelDataHelper::BindDataService(&store_);
        UserLevelDataHelper::BindEpisodeCompleted([this] { ++episodes_; });
        // Without this, a highest level cached from an earlier store would answer the first query.
        UserLevelDataHelper::ResetCache();
    }
    void TearDown() override {
        // The helper's bindings outlive the fixture, and both lead into it: the store is a member,
        // and the callback captures this.
        UserLevelDataHelper::BindDataService(nullptr);
        UserLevelDataHelper::BindEpisodeCompleted(nullptr);
        UserLevelDataHelper::ResetCache();
    }

    // Wins every level up to `last` and unlocks the one after, as level play does.
    void WinUpTo(int last) {
        // Wins are recorded with 3 stars each. WinUpTo(16), for example, leaves 16 won levels and
        // level 17 unlocked but not won.
        for (int n = 1; n <= last; ++n) {
            UserLevelDataHelper::SetDataOfLevel(n, UserLevelData(n, 3, 1000, true, true, false), false);
            UserLevelDataHelper::UnlockLevel(n + 1, true);
        }
    }

    testing_support::LogCapture log_;
    CountingStore store_;
    int episodes_ = 0;
};

TEST_F(UserLevelDataHelperTest, FreshPlayerStartsAtLevelOne) {
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 1);
    // The index counts from zero while levels count from one: level 1 has index 0 and level 200
    // has index 199.
    EXPECT_EQ(UserLevelDataHelper::GetCurrentLevelIndex(), 0);
    EXPECT_EQ(UserLevelDataHelper::GetLeaderboardLevel(), 1);
    UserLevelData first = UserLevelDataHelper::GetDataOfLevel(1);
    EXPECT_TRUE(first.IsUnLocked);
    EXPECT_FALSE(first.IsPassed);
    EXPECT_FALSE(UserLevelDataHelper::GetDataOfLevel(2).IsUnLocked);
    // With no stored dictionary yet nothing is stored; once there is one, looked-up levels join it
    // without marking the store dirty.
    EXPECT_TRUE(UserLevelDataHelper::GetAllLevelsData().empty());
    UserLevelDataHelper::SetDataOfLevel(1, first, false);
    UserLevelDataHelper::GetDataOfLevel(2);
    // The two records are level 1, which was set, and level 2, which was merely looked up.
    EXPECT_EQ(UserLevelDataHelper::GetAllLevelsData().size(), 2u);
    EXPECT_EQ(store_.saves, 0);
}

TEST_F(UserLevelDataHelperTest, HighestLevelIsCappedAndTheLeaderboardGoesTo201) {
    WinUpTo(199);
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 200);
    EXPECT_EQ(UserLevelDataHelper::GetLeaderboardLevel(), 200);
    // Level 200 is unlocked but not won. Completion takes the win of level 200, which unlocks 201.
    EXPECT_FALSE(UserLevelDataHelper::IsAllLevelsCompleted());

    WinUpTo(200);  // level 201 is unlocked now
    // The reached level and the index stop at 200 and 199, so they cannot tell a player on the
    // last level from one who has finished it. The leaderboard level can: 200 against 201.
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 200);
    EXPECT_EQ(UserLevelDataHelper::GetCurrentLevelIndex(), 199);
    EXPECT_EQ(UserLevelDataHelper::GetLeaderboardLevel(), 201);
    EXPECT_TRUE(UserLevelDataHelper::IsAllLevelsCompleted());
    EXPECT_TRUE(UserLevelDataHelper::IsMaxReachedLevel(200));

    // The same from records that arrive in bulk, even a level far beyond the last one.
    std::map<int, UserLevelData> synced{{200, UserLevelData(200, 3, 5, true, true, true)},
                                        {350, UserLevelData(350, 0, 0, false, true, true)}};
    UserLevelDataHelper::UpdateBulkLevelData(synced);
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 200);
    EXPECT_EQ(UserLevelDataHelper::GetLeaderboardLevel(), 201);
}

TEST_F(UserLevelDataHelperTest, EpisodeCompletesWhenAnUnlockCrossesIntoANewEpisode) {
    struct Case {
        int from, to;
        bool completes;
    };
    // Episodes start at levels 1, 16, 31 and so on up to 181. The step from 180 to 181 enters the
    // last one, and 199 to 200 stays inside it.
    for (const Case& c : {Case{4, 5, false}, Case{15, 16, true}, Case{30, 31, true}, Case{179, 180, false},
                          Case{180, 181, true}, Case{199, 200, false}}) {
        SCOPED_TRACE(c.to);
        store_.values.clear();
        // Emptying the store is not enough, since the highest level of the case before is still
        // cached.
        UserLevelDataHelper::ResetCache();
        UserLevelDataHelper::UnlockLevel(c.from, false);
        ASSERT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), c.from);
        // Set to zero only after the jump to the starting level, because that unlock may itself
        // cross into a new episode, as the one to level 30 does.
        episodes_ = 0;
        UserLevelDataHelper::UnlockLevel(c.to, false);
        EXPECT_EQ(episodes_, c.completes ? 1 : 0);
        EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), c.to);
    }
    // A level below the cached maximum changes nothing.
    episodes_ = 0;
    // The last case left the highest level at 200, so unlocking level 3 neither lowers it nor
    // completes an episode.
    UserLevelDataHelper::UnlockLevel(3, false);
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 200);
    EXPECT_EQ(episodes_, 0);
}

TEST_F(UserLevelDataHelperTest, EpisodeArithmetic) {
    // Episodes have 15 levels, except the last, which runs from 181 to 200. Plain division, (200 -
    // 1) / 15 + 1, would put level 200 into episode 14; that number begins at 201.
    for (auto [level, episode] :
         std::map<int, int>{{1, 1}, {15, 1}, {16, 2}, {180, 12}, {181, 13}, {200, 13}, {201, 14}}) {
        EXPECT_EQ(UserLevelDataHelper::GetEpisodeNoByLevel(level), episode) << level;
    }
    EXPECT_EQ(UserLevelDataHelper::GetStartLevelForEpsiode(13), 181);
    EXPECT_EQ(UserLevelDataHelper::GetEndLevelForEpsiode(13), 200);
    EXPECT_EQ(UserLevelDataHelper::GetMiddleLevelForEpisode(1), 8);
    EXPECT_FLOAT_EQ(UserLevelDataHelper::GetLevelProgressForEpisode(20, 1), 1.f);
    // The 7 comes from the level before the given one: for level 9 that is 8, seven steps after
    // level 1, out of the fourteen steps from 1 to 15. Level 20 lies past the episode, and its
    // result stops at 1.
    EXPECT_FLOAT_EQ(UserLevelDataHelper::GetLevelProgressForEpisode(9, 1), 7.f / 14.f);
    WinUpTo(16);
    // Fifteen won levels with 3 stars each make 45. In episode 2 level 16 is the one won so far,
    // which gives 3.
    EXPECT_EQ(UserLevelDataHelper::GetUserStarCountForEpisode(1), 45);
    EXPECT_EQ(UserLevelDataHelper::GetUserStarCountForEpisode(2), 3);
    EXPECT_EQ(UserLevelDataHelper::GetUserCurrentEpisode(), 2);
}

TEST_F(UserLevelDataHelperTest, SavingMarksTheStoreOnlyWhenAskedAndBulkUpdatesDoNot) {
    UserLevelDataHelper::SetDataOfLevel(1, UserLevelData(1, 1, 10, true, true, false), false);
    EXPECT_EQ(store_.saves, 0);
    UserLevelDataHelper::SetDataOfLevel(1, UserLevelData(1, 2, 20, true, true, false), true);
    EXPECT_EQ(store_.saves, 1);
    UserLevelDataHelper::UpdateBulkLevelData({{1, UserLevelData(1, 3, 30, true, true, true)}});
    EXPECT_EQ(store_.saves, 1);
    // The bulk update replaced the record in memory, score 30 for 20, although it did not ask for
    // a save.
    EXPECT_EQ(UserLevelDataHelper::GetDataOfLevel(1).Score, 30);
    EXPECT_EQ(UserLevelDataHelper::GetTryCountForLevel(LevelProgressType::League, 1), 0);
}

TEST_F(UserLevelDataHelperTest, ForeignValueUnderTheKeyIsLoggedAndTreatedAsEmpty) {
    store_.values[DataStoreKey::UserLevelData] = engine::nrbf::Value("not a dictionary");
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 1);
    EXPECT_FALSE(log_.Errors().empty());
}

TEST_F(UserLevelDataHelperTest, StoredRecordsReadBackFromTheStoreFile) {
    WinUpTo(3);
    // Sends the records through the file format and back, so the helper then works on values as
    // the stored-type reader builds them and not on those it made itself.
    auto bytes = engine::nrbf::WriteEnumTable(StoredTypes::DataStoreKeyType(),
                                              {{static_cast<std::int64_t>(DataStoreKey::UserLevelData),
                                                store_.values[DataStoreKey::UserLevelData]}});
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    auto table =
        engine::nrbf::ReadEnumTable(bytes.value(), StoredTypes::Reader(), StoredTypes::DataStoreKeyType());
    ASSERT_TRUE(table.ok()) << table.error().message;
    store_.values[DataStoreKey::UserLevelData] =
        table->at(static_cast<std::int64_t>(DataStoreKey::UserLevelData));
    // Otherwise the highest level would come from the cache, and the records just read would not
    // be tested.
    UserLevelDataHelper::ResetCache();
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 4);
    EXPECT_EQ(UserLevelDataHelper::GetDataOfLevel(2).StarsWon, 3);
}

TEST(UserLevelTryCountDataTest, CountsStartsPerLevel) {
    UserLevelTryCountData counts;
    EXPECT_EQ(counts.GetTryCountForLevel(7), 0);
    EXPECT_EQ(counts.IncrementTryCountForLevel(7), 1);
    EXPECT_EQ(counts.IncrementTryCountForLevel(7), 2);
    EXPECT_TRUE(counts.RemoveTryCountForLevel(7));
    // The first removal deleted the count, so there is nothing left to remove, and the result says
    // so.
    EXPECT_FALSE(counts.RemoveTryCountForLevel(7));
}

}  // namespace
}  // namespace game
