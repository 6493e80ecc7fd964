/*
 * Checks the commands that fetch game tables from the server: the JSON each one sends and what it
 * does with the reply. Each test builds a command on a RecordingStore, feeds it a hand-made
 * CommandReply through ProcessReply and then looks at which setter ran. A good reply must reach
 * exactly one setter with the save flag on. A rejected one must leave the store untouched, and
 * only table text that fails to parse or convert is reported as a crash.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/net/CommandReply.h"
#include "game/services/data/GetDailiyCheckInCommad.h"
#include "game/services/data/GetGoldPassCommand.h"
#include "game/services/data/GetMissionCommand.h"
#include "game/services/data/GetShopBallInfoCommand.h"
#include "game/services/data/GetTurnPrizeCommand.h"
#include "game/services/data/GetWinStreakCommand.h"
#include "game/services/data/IMetaTableStore.h"
#include "tests/services/data/LogCapture.h"
#include "tests/support/RecordingCrashReporter.h"

namespace game {
namespace {

// Keeps what each setter was handed, by table name.
class RecordingStore : public IMetaTableStore {
public:
    // Each setter forwards to Keep under a short name of its own, so a command that fills the
    // wrong table shows up as a wrong name.
    void SetShopBallData(std::shared_ptr<ShopBallData> d, bool save) override { Keep("ShopBall", d, save); }
    void SetWheelPrizeData(std::shared_ptr<WheelPrizeData> d, bool save) override { Keep("Wheel", d, save); }
    void SetWinStreakData(std::shared_ptr<WinStreakData> d, bool save) override { Keep("Streak", d, save); }
    void SetGoldPassData(std::shared_ptr<GoldPassData> d, bool save) override { Keep("Pass", d, save); }
    void SetDailyCheckInData(std::shared_ptr<DailyCheckInData> d, bool save) override {
        Keep("CheckIn", d, save);
    }
    void SetMissionData(std::shared_ptr<MissionData> d, bool save) override { Keep("Mission", d, save); }

    std::vector<std::string> stored;
    // Type-erased so that one field can hold any table; a test must cast it back to the type that
    // the command under test stores.
    std::shared_ptr<void> last;

private:
    // Joins the table name and the save flag into one entry: "Pass" with save true becomes
    // "Pass+save", with save false just "Pass".
    void Keep(const std::string& name, std::shared_ptr<void> d, bool save) {
        stored.push_back(name + (save ? "+save" : ""));
        last = std::move(d);
    }
};

// Wraps a result in the reply envelope. The id is fixed at 1 although the first test numbers its
// command 3, so these tests do not rely on the two matching.
CommandReply Reply(bool success, const engine::Json& result) {
    return CommandReply(engine::Json{{"success", success}, {"id", 1}, {"result", result}});
}

struct Case {
    // Takes the store by reference, so the store has to outlive the command; the test declares it
    // first for that reason.
    std::function<std::unique_ptr<Command>(IMetaTableStore&)> make;
    const char* type;
    const char* table;  // a minimal table of this kind
    const char* stored;
};

const Case kCases[] = {
    {[](IMetaTableStore& s) { return std::make_unique<GetDailiyCheckInCommad>(s, "crm-7"); },
     "get_daily_checkin_info", R"({"daily_prize_data":[{"day":1}]})", "CheckIn+save"},
    {[](IMetaTableStore& s) { return std::make_unique<GetGoldPassCommand>(s, "crm-7"); },
     "get_gold_pass_info", R"({"free":[{"id":1}]})", "Pass+save"},
    {[](IMetaTableStore& s) { return std::make_unique<GetTurnPrizeCommand>(s, "crm-7"); },
     "get_turn_prize_info", R"({"wheel_prize_data":[{"id":1}]})", "Wheel+save"},
    {[](IMetaTableStore& s) { return std::make_unique<GetWinStreakCommand>(s, "crm-7"); },
     "get_win_streak_info", R"({"total_streak":5})", "Streak+save"},
    {[](IMetaTableStore& s) { return std::make_unique<GetMissionCommand>(s, "crm-7"); },
     "get_daily_mission_info", R"({"DailyMissionInfoList":[]})", "Mission+save"},
    {[](IMetaTableStore& s) { return std::make_unique<GetShopBallInfoCommand>(s, "crm-7"); },
     "get_shop_ball_info", R"({"ShopBallInfoList":[{"key":"b1"}]})", "ShopBall+save"},
};

TEST(MetaTableCommandTest, AsksWithCrmIdAndMobileFlagAndStoresTheTableOfTheReply) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        RecordingStore store;
        auto command = c.make(store);
        command->OrderNoId = 3;
        // Compares the whole text, so the order of the keys counts as well as their values.
        EXPECT_EQ(command->ToJSONString(),
                  std::string("{\"cmd\":\"") + c.type +
                      "\",\"id\":3,\"params\":{\"crm_id\":\"crm-7\",\"is_mobile\":1}}");
        // The table travels as a string of JSON inside the result, not as a nested object, so the
        // command has to parse twice.
        auto reply = Reply(true, {{"ballInfos", c.table}});
        command->ProcessReply(reply);
        // Comparing the whole list also proves that no second setter was called.
        EXPECT_EQ(store.stored, std::vector<std::string>{c.stored});
        EXPECT_NE(store.last, nullptr);
    }
}

TEST(MetaTableCommandTest, WinStreakReplyReplacesTheStoredTableField) {
    RecordingStore store;
    GetWinStreakCommand command(store, "");
    auto reply =
        Reply(true, {{"ballInfos", R"({"total_streak":9,"Win_streak":[{"streak":2,"chest_name":"c"}]})"}});
    command.ProcessReply(reply);
    // The cast is unchecked and holds only because GetWinStreakCommand stores a WinStreakData; the
    // assertion after it stops the test before a null table is read.
    auto table = std::static_pointer_cast<WinStreakData>(store.last);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->total_streak, 9);
    ASSERT_EQ(table->Win_streak.size(), 1u);
    EXPECT_EQ(table->Win_streak[0].chest_name, "c");
}

TEST(MetaTableCommandTest, FailedEmptyOrUnreadableRepliesChangeNothing) {
    testing_support::LogCapture log;
    testing_support::RecordingCrashReporter crashes;
    struct Reject {
        bool success;
        engine::Json result;
        bool reported;
    };
    // The first four rows are turned down quietly: a failed reply, empty text, no ballInfos key
    // and a number in place of text. The last two carry text that breaks off or holds a word where
    // total_streak needs a number, and those are reported.
    const Reject rejects[] = {
        {false, {{"ballInfos", R"({"total_streak":1})"}}, false},
        {true, {{"ballInfos", ""}}, false},
        {true, engine::Json::object(), false},
        {true, {{"ballInfos", 7}}, false},
        {true, {{"ballInfos", "{\"total_streak\":"}}, true},
        {true, {{"ballInfos", R"({"total_streak":"many"})"}}, true},
    };
    for (const Reject& r : rejects) {
        SCOPED_TRACE(r.result.dump());
        // The reporter outlives the loop, so reports of the row before must go first.
        crashes.exceptions.clear();
        RecordingStore store;
        GetWinStreakCommand command(store, "");
        auto reply = Reply(r.success, r.result);
        command.ProcessReply(reply);
        EXPECT_TRUE(store.stored.empty());
        // A report is filed under the name of the command; the quiet rows must leave the list
        // empty.
        EXPECT_EQ(crashes.exceptions,
                  r.reported ? std::vector<std::string>{"GetWinStreakCommand"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace game
