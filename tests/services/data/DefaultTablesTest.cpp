/*
 * Reads the default tables through DefaultTableReader, first the shipped ones and then small ones
 * written into a temporary folder. The resource root is shared static state that decides which
 * folder is read, so the fixture sets it back before and after each test. A read ends in one of
 * three ways: a filled record, null without any report when the table is absent, or null with one
 * log error and one crash report when it is broken. The log capture and the crash reporter let the
 * tests tell the last two apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/services/data/DailyCheckInData.h"
#include "game/services/data/DefaultTableReader.h"
#include "game/services/data/GameResources.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/MissionData.h"
#include "game/services/data/ShopBallData.h"
#include "game/services/data/WheelPrizeData.h"
#include "game/services/data/WinStreakData.h"
#include "tests/services/data/LogCapture.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class DefaultTablesTest : public ::testing::Test {
protected:
    void SetUp() override { GameResources::SetRoot(engine::Resources::DefaultAssetsRoot()); }
    void TearDown() override { GameResources::SetRoot(engine::Resources::DefaultAssetsRoot()); }

    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before anything reads it. Writing the same name again replaces the text, which lets a loop
    // reuse one table.
    void UseFolder(const std::string& name, const std::string& text) {
        std::ofstream(dir_.path() / (name + ".json")) << text;
        GameResources::SetRoot(dir_.path());
    }

    testing_support::LogCapture log_;
    testing_support::RecordingCrashReporter crashes_;
    testing_support::TempDir dir_;
};

TEST_F(DefaultTablesTest, ShippedTablesReadWithTheirCounts) {
    auto checkIn = DefaultTableReader::Read<DailyCheckInData>("DailyCheckIn", "test");
    ASSERT_TRUE(checkIn);
    // Has to stop the test on a mismatch, since the next line indexes entry 6. Days count from 1,
    // so that entry is day 7.
    ASSERT_EQ(checkIn->daily_prize_data.size(), 7u);
    EXPECT_EQ(checkIn->daily_prize_data[6].day, 7);
    EXPECT_FALSE(checkIn->daily_prize_data[0].rewards.empty());

    // The table name is also the file name without its ending, so the spelling has to match the
    // file letter for letter.
    auto pass = DefaultTableReader::Read<GoldPassData>("GoldPasss", "test");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->free.size(), 31u);
    EXPECT_FALSE(pass->gold_pass.empty());

    auto wheel = DefaultTableReader::Read<WheelPrizeData>("WheelPrizeData", "test");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->wheel_prize_data.size(), 8u);

    auto streak = DefaultTableReader::Read<WinStreakData>("WinStreak", "test");
    ASSERT_TRUE(streak);
    EXPECT_FALSE(streak->Win_streak.empty());

    auto missions = DefaultTableReader::Read<MissionData>("MissionInfo", "test");
    ASSERT_TRUE(missions);
    EXPECT_FALSE(missions->DailyMissionInfoList.empty());
    EXPECT_FALSE(missions->AchievementMissionInfoList.empty());
    // The two lists run side by side, count i belonging to reward i, so a difference in length
    // would leave an entry without its partner.
    for (const auto& m : missions->DailyMissionInfoList)
        EXPECT_EQ(m.count.size(), m.rewards.size()) << m.category;

    auto balls = DefaultTableReader::Read<ShopBallData>("ShopBallInfo", "test");
    ASSERT_TRUE(balls);
    EXPECT_GE(balls->ShopBallInfoList.size(), 8u);

    // Every reward names a known item kind.
    for (const auto& day : checkIn->daily_prize_data)
        for (const auto& r : day.rewards)
            EXPECT_TRUE(InventoryItemTypeFromId(r.id).has_value()) << r.id;
    // Checked at the end so that it covers all six reads above.
    EXPECT_TRUE(crashes_.exceptions.empty());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(DefaultTablesTest, UnknownMembersAreIgnoredAndAbsentOnesKeepTheirDefault) {
    // Unknown members sit at the root and inside an entry, one of them an object that has to be
    // skipped whole. The text also leaves out total_streak, chest_name and the reward's amount, so
    // defaults are checked at three depths.
    UseFolder("WinStreak",
              R"({"Win_streak":[{"streak":3,"bonus":{"x":1},"rewards":[{"id":1}]}],"season":4})");
    auto streak = DefaultTableReader::Read<WinStreakData>("WinStreak", "test");
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->total_streak, 0);
    ASSERT_EQ(streak->Win_streak.size(), 1u);
    EXPECT_EQ(streak->Win_streak[0].streak, 3);
    EXPECT_EQ(streak->Win_streak[0].chest_name, "");
    ASSERT_EQ(streak->Win_streak[0].rewards.size(), 1u);
    EXPECT_EQ(streak->Win_streak[0].rewards[0].amount, 0);
}

TEST_F(DefaultTablesTest, MissingTableIsNullWithoutReport) {
    // Nothing has been written to this folder, so the table is absent, which is not the same as
    // broken.
    GameResources::SetRoot(dir_.path());
    EXPECT_EQ(DefaultTableReader::Read<GoldPassData>("GoldPasss", "GetGoldPassCommand"), nullptr);
    EXPECT_TRUE(crashes_.exceptions.empty());
}

TEST_F(DefaultTablesTest, BrokenTablesAreReportedWithTheirPath) {
    struct Case {
        const char* text;
        const char* where;
    };
    // `where` is the path to the bad value and what is wrong with it. Members are joined by dots
    // and list positions count from 0: "free[1].rewards[0].amount" is the first reward of the
    // second entry. The sound entry before it shows that the position is really counted.
    const Case cases[] = {
        {"{\"free\": [", "not JSON"},
        {"[]", "not an object"},
        {R"({"free":{"id":1}})", "free: not a list"},
        {R"({"free":[{"id":"one"}]})", "free[0].id: not a whole number"},
        {R"({"free":[{"id":1},{"rewards":[{"amount":true}]}]})",
         "free[1].rewards[0].amount: not a whole number"},
        {R"({"gold_pass":[{"extra":5}]})", "gold_pass[0].extra: not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseFolder("GoldPasss", c.text);
        // Both recorders add up over the whole test, so they are emptied to let each case count
        // only its own report.
        crashes_.exceptions.clear();
        log_.Clear();
        EXPECT_EQ(DefaultTableReader::Read<GoldPassData>("GoldPasss", "GetGoldPassCommand"), nullptr);
        // The crash report carries the caller's name passed to Read, while the path of the fault
        // goes only to the log line.
        EXPECT_EQ(crashes_.exceptions, std::vector<std::string>{"GetGoldPassCommand"});
        auto errors = log_.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace game
