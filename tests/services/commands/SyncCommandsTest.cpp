/*
 * Checks what the progress, inventory and leaderboard commands send and how their replies change
 * local state. The main concern is data that changes while a request is out: a command keeps what
 * it sent, and a reply may settle only the entries that still match it. Where a test has to look
 * at the parameters or change data before the reply, it prepares the list itself and builds
 * CommandReplies directly; otherwise Apply does both steps. Replies that are malformed, or that
 * leave out rows, must not destroy what is already held.
 */
#include <gtest/gtest.h>

#include "game/framework/net/JsonNode.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/commands/GetGlobalLeaderboardCommand.h"
#include "game/services/commands/SyncInventoryCommand.h"
#include "game/services/commands/SyncProgessCommand.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/services/commands/CommandRepliesFixture.h"

namespace commands_test {
namespace {

using game::HelperLocator;
using game::InventoryItemType;
using game::UserLevelData;
using game::UserLevelDataHelper;

class SyncCommandsTest : public CommandRepliesFixture {
protected:
    // Stores the records in one bulk update keyed by level number, so a number given twice would
    // keep the last record. The values of a record are number, stars, score, passed, unlocked and
    // synced, in that order.
    static void Levels(std::initializer_list<UserLevelData> records) {
        std::map<int, UserLevelData> all;
        for (const auto& r : records) {
            all[r.LevelNo] = r;
        }
        UserLevelDataHelper::UpdateBulkLevelData(all);
    }
    // `at` throws on a missing key instead of adding an empty parameter. The returned reference
    // points into the command, so the list that owns it must outlive its use.
    static const engine::Json& Param(game::Command& c, const char* key) {
        return c.Parameters->at(key).valueJson;
    }
};

TEST_F(SyncCommandsTest, ProgressSendsUnsyncedPassedLevelsAndMarksOnlyWhatWasSent) {
    // Levels 1 and 3 are passed and not synced, level 2 is synced already, and level 4 is unlocked
    // but not passed. Only 1 and 3 may therefore be sent.
    Levels({{1, 3, 100, true, true, false},
            {2, 2, 80, true, true, true},
            {3, 1, 50, true, true, false},
            {4, 0, 0, false, true, false}});
    auto list = One<game::SyncProgessCommand>(true, "synchronize_progress");
    // Prepared by hand and not through Apply, so that level 3 can be changed between the sending
    // and the reply.
    list->Prepare();
    auto& command = *list->Commands()[0];
    EXPECT_EQ(Param(command, "levels"),
              engine::Json::parse(R"({"1":{"stars":3,"score":100},"3":{"stars":1,"score":50}})"));
    // Four unlocked levels and a highest level of 4: no gap, so the delta id goes out.
    EXPECT_TRUE(command.Parameters->count("deltaId"));
    EXPECT_TRUE(command.Parameters->at("join_star_tournament").valueBool);

    // Level 3 is played again better while the request is out.
    auto again = UserLevelDataHelper::GetDataOfLevel(3);
    again.StarsWon = 3;
    again.Score = 90;
    UserLevelDataHelper::SetDataOfLevel(3, again, false);

    game::CommandReplies replies(
        list, R"([{"success":true,"id":0,"result":{"deltaId":8,"last_unlocked_level":4,"levels_count":3}}])",
        false);
    replies.ConsumeReplies();
    // Level 1 is still as it was sent and gets its mark. Level 3 now scores 90 where 50 was sent,
    // so it must stay unsynced, or the better result would never go up.
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(1).IsSynced);
    EXPECT_FALSE(UserLevelDataHelper::GetDataOfLevel(3).IsSynced);
    EXPECT_EQ(UserLevelDataHelper::GetDataOfLevel(3).Score, 90);
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetSyncDeltaID(), 8);
    EXPECT_FALSE(HelperLocator::SessionDataHelper().HasMissingServerLevels);
}

TEST_F(SyncCommandsTest, AGapInTheProgressKeepsTheDeltaIdBackAndAMalformedReplyChangesNothing) {
    // Level 4 is absent: four records stand against a highest level of 5, and this gap is what
    // holds the delta id back.
    Levels({{1, 3, 1, true, true, false},
            {2, 3, 1, true, true, false},
            {3, 3, 1, true, true, false},
            {5, 0, 0, false, true, false}});
    auto list = One<game::SyncProgessCommand>(true, "synchronize_progress");
    list->Prepare();
    EXPECT_FALSE(list->Commands()[0]->Parameters->count("deltaId"));
    // The delta id is a text where a number is wanted. No level may be marked as synced on the
    // strength of such a reply.
    game::CommandReplies replies(list, R"([{"success":true,"id":0,"result":{"deltaId":"nine"}}])", false);
    replies.ConsumeReplies();
    EXPECT_FALSE(UserLevelDataHelper::GetDataOfLevel(1).IsSynced);

    // The same batch is answered once more. Having level 12 unlocked takes 11 levels before it and
    // the server counts only 10, so it lacks one. In the test above, 4 and 3 agree.
    game::CommandReplies counted(
        list, R"([{"success":true,"id":0,"result":{"last_unlocked_level":12,"levels_count":10}}])", false);
    counted.ConsumeReplies();
    EXPECT_TRUE(HelperLocator::SessionDataHelper().HasMissingServerLevels);
}

TEST_F(SyncCommandsTest, InventoryTakesTheServersTableButKeepsWhatChangedInFlight) {
    auto& inventory = HelperLocator::InventoryHelper();
    // Empties the delta, so that only the changes made from here on are pending.
    inventory.ResetInventoryDelta();
    inventory.SetInventoryItemCount(InventoryItemType::Hammer, 3);
    inventory.SetInventoryItemCount(InventoryItemType::Thunder, 1);
    inventory.SetBalance(120, false);
    // The parameters are read without Prepare, so the table is taken when the command is built.
    // Apply prepares the list only after the hammer is spent; taking the table again at that point
    // would hide the change.
    auto list = One<game::SyncInventoryCommand>();
    const auto& sent = list->Commands()[0]->Parameters->at("inventory").valueJson;
    // Key "1" is the item id of coins, and the balance travels under it like any other count.
    EXPECT_EQ(sent["1"], 120);
    EXPECT_EQ(sent[std::to_string(static_cast<int>(InventoryItemType::Hammer))], 3);

    // Spent while the request is out.
    inventory.SetInventoryItemCount(InventoryItemType::Hammer, 2);
    // Ids this build does not know are skipped, never stored as a kind.
    Apply(list, R"({"inventory":{"contents":[{"item":{"id":1},"amount":120},{"item":{"id":27},"amount":5},)"
                R"({"item":{"id":-3},"amount":4},{"item":{"id":99999},"amount":7}]}})");
    const auto stored = HelperLocator::GetIDataPersister().GetInventory();
    for (const auto& [type, count] : stored) {
        EXPECT_TRUE(game::InventoryItemTypeFromId(static_cast<int>(type))) << static_cast<int>(type);
    }
    // Three were sent and two are left, so the local count stands even though the reply lists no
    // hammer. Its delta mark stays set, which leaves the change pending for a later sync.
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Hammer), 2);
    EXPECT_TRUE(HelperLocator::GetIDataPersister().GetInventoryDelta()[InventoryItemType::Hammer]);
    // Sent and unchanged: the server's table wins, and it lists no thunder.
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Thunder), 0);
    EXPECT_FALSE(HelperLocator::GetIDataPersister().GetInventoryDelta()[InventoryItemType::Thunder]);
    EXPECT_EQ(inventory.GetBalance(), 120);
}

// Only the id and the nick vary between rows, so the rank checks rest on a row's position and its
// id. `nick` goes in unescaped.
std::string Row(int userId, const std::string& nick) {
    return R"({"user_id":)" + std::to_string(userId) + R"(,"nickname":")" + nick +
           R"(","max_level":5,"total_star":9,"avatar":"owl","created_at":"2024-03-01T08:15:00.000Z"})";
}

TEST_F(SyncCommandsTest, TheLeaderboardFillsTheCacheWithTheRanks) {
    auto& account = HelperLocator::UserAccountHelper();
    account.SetUserId(7);
    auto& board = HelperLocator::LeaderboardHelper();
    std::vector<int> calls;
    // With nothing cached the callback must not run at all, not even with empty lists.
    board.GetLeaderboardImmediately([&](auto&, int, auto&, int, auto&, int) { calls.push_back(1); });
    EXPECT_TRUE(calls.empty());

    // The player, id 7, stands in the second and fourth global rows and in both rows of last
    // season, which shows which match each rank takes. The local list has no row of the player.
    const std::string reply =
        R"({"global":[)" + Row(3, "0") + "," + Row(7, "") + "," + Row(4, "<b>Bold</b>") + "," + Row(7, "Me") +
        R"(],"global_last_season":[)" + Row(7, "Me") + "," + Row(7, "Me") + R"(],"local":[)" + Row(3, "x") +
        R"(],"global_last_season_id":11,)"
        R"("global_current_season_id":12,"league_end_date":1700000000,"user_location":"0"})";
    Apply(One<game::GetGlobalLeaderboardCommand>(), reply);
    ASSERT_EQ(board.Global().size(), 4u);
    // A nick of "0" counts as none, like an empty one. Another player's row then shows "Quenby"
    // and the player's own shows "Player", while markup around a real nick is stripped.
    EXPECT_EQ(board.Global()[0].Name, "Quenby");
    EXPECT_EQ(board.Global()[1].Name, "Player");
    EXPECT_EQ(board.Global()[2].Name, "Bold");
    EXPECT_EQ(board.Global()[0].CreatedAt, "2024-03-01 08:15:00");
    // The two ranks count differently. In the global list the last match wins and counting starts
    // at 1, so the fourth row gives 4. Last season's value is 0, the first row counted from 0. A
    // player who is not listed gets -1.
    EXPECT_EQ(board.GlobalRank, 4);
    EXPECT_EQ(board.GlobalLastSeasonRank, 0);
    EXPECT_EQ(board.LocalRank, -1);
    EXPECT_EQ(board.GlobalLastSeasonId, 11);

    // A reply without last season's rows keeps the earlier ones.
    Apply(One<game::GetGlobalLeaderboardCommand>(),
          R"({"global":[)" + Row(3, "x") + R"(],"global_last_season":[]})");
    EXPECT_EQ(board.GlobalLastSeason().size(), 2u);
    // The rank is worked out again from the new rows, and these do not hold the player.
    EXPECT_EQ(board.GlobalRank, -1);
    // Now that the cache is filled the callback runs before the call returns, as the count is
    // checked straight after.
    board.GetLeaderboardImmediately([&](auto&, int, auto&, int, auto&, int) { calls.push_back(1); });
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace commands_test
