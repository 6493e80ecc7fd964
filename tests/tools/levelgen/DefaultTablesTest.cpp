/*
 * Checks the JSON tables of default game data: their shape, their order and the ranges of their
 * values. Each test loads its own table, so the tests share no state and can run in any order.
 * ASSERT guards the shape that later lines index into, while EXPECT covers single values, so one
 * run can report several bad entries. Tables that hand out rewards pass every reward list through
 * one shared helper, which is told whether unlimited lives are allowed there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/levelgen/TestFiles.h"

namespace levelgen {
namespace {

using nlohmann::json;
using testing::ReadAsset;

// Also the lowest valid item id; kLastItemType is the highest, and both ends are allowed.
constexpr int kCoin = 1;
constexpr int kLife = 2;
constexpr int kUnlimitedLives = 3;
constexpr int kLastItemType = 26;

// Rewards are {id, amount} with a real item kind. Life rewards have no sound way into the lives yet,
// so no table hands them out; unlimited lives only where the reader grants them as minutes.
void ExpectRewards(const json& rewards, bool unlimitedLivesAllowed, const std::string& where) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // with its next entry.
    ASSERT_TRUE(rewards.is_array()) << where;
    ASSERT_FALSE(rewards.empty()) << where;
    for (const json& r : rewards) {
        // The order matters: the && chain stops at a value that is not an object before any key is
        // looked up in it.
        ASSERT_TRUE(r.is_object() && r.size() == 2 && r["id"].is_number_integer() &&
                    r["amount"].is_number_integer())
            << where << ": " << r.dump();
        const int id = r["id"];
        EXPECT_GE(id, kCoin) << where;
        EXPECT_LE(id, kLastItemType) << where;
        EXPECT_NE(id, kLife) << where;
        if (!unlimitedLivesAllowed) {
            EXPECT_NE(id, kUnlimitedLives)
                << where << ": this reader adds the amount to the inventory as it is";
        }
        EXPECT_GT(r["amount"].get<int>(), 0) << where;
    }
}

TEST(DefaultTables, DailyCheckInHasSevenDaysInOrder) {
    const json table = ReadAsset("DailyCheckIn.json");
    ASSERT_TRUE(table.is_object());
    const json& days = table["daily_prize_data"];
    ASSERT_EQ(days.size(), 7u);
    for (size_t i = 0; i < days.size(); ++i) {
        // Days count from 1 while the array counts from 0, so entry 0 must be day 1 and entry 6
        // day 7.
        EXPECT_EQ(days[i]["day"], static_cast<int>(i + 1));
        ExpectRewards(days[i]["rewards"], false, "day " + std::to_string(i + 1));
    }
}

TEST(DefaultTables, GoldPassHasThirtyOneStepsOnBothTracks) {
    const json table = ReadAsset("GoldPasss.json");
    ASSERT_TRUE(table.is_object());
    for (const char* track : {"free", "gold_pass"}) {
        // Both tracks are held to the same rules, so a step added to one needs its partner in the
        // other to keep the 31.
        const json& steps = table[track];
        ASSERT_EQ(steps.size(), 31u) << track;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string where = std::string(track) + " " + std::to_string(i);
            EXPECT_EQ(steps[i]["id"], static_cast<int>(i))
                << where << ": claims address the entry at index id";
            EXPECT_GT(steps[i]["cost"].get<int>(), 0) << where;
            EXPECT_TRUE(steps[i]["extra"].is_string()) << where;
            ExpectRewards(steps[i]["rewards"], true, where);
        }
    }
}

TEST(DefaultTables, WheelHasEightWeightedSlots) {
    const json table = ReadAsset("WheelPrizeData.json");
    ASSERT_TRUE(table.is_object());
    const json& slots = table["wheel_prize_data"];
    ASSERT_EQ(slots.size(), 8u);
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "slot " + std::to_string(i);
        EXPECT_EQ(slots[i]["id"], static_cast<int>(i)) << where;
        // A weight of zero would leave a slot that a weighted draw can never pick.
        EXPECT_GT(slots[i]["weight"].get<int>(), 0) << where;
        EXPECT_TRUE(slots[i]["extra"].is_string()) << where;
        // A slot keeps its single reward flat, as type and amount. It is rebuilt here as a list of
        // one {id, amount} object so that the shared helper can check it.
        ExpectRewards(json::array({{{"id", slots[i]["type"]}, {"amount", slots[i]["amount"]}}}), false,
                      where);
    }
}

TEST(DefaultTables, WinStreakClimbsToTheGrandChest) {
    const json table = ReadAsset("WinStreak.json");
    ASSERT_TRUE(table.is_object());
    const int total = table["total_streak"];
    const json& chests = table["Win_streak"];
    ASSERT_GE(chests.size(), 2u);
    // Starting at 0 forces the first streak to be at least 1, and the strict comparison below
    // rejects equal neighbours as well as falling ones.
    int last = 0;
    for (const json& chest : chests) {
        const int streak = chest["streak"];
        EXPECT_GT(streak, last) << "streaks rise, one chest per rung";
        last = streak;
        EXPECT_FALSE(chest["chest_name"].get<std::string>().empty());
        EXPECT_TRUE(chest["extra"].is_string());
        // The chest popup lays out one to three rewards.
        EXPECT_LE(chest["rewards"].size(), 3u);
        ExpectRewards(chest["rewards"], true, "streak " + std::to_string(streak));
    }
    EXPECT_EQ(chests.back()["streak"], total) << "the grand chest is last and sits at the top";
}

TEST(DefaultTables, MissionsCoverEveryTaskCategory) {
    const std::vector<std::string> categories = {"brick", "booster", "ads", "level", "skill", "task", "star"};
    const json table = ReadAsset("MissionInfo.json");
    ASSERT_TRUE(table.is_object());
    for (const char* list : {"DailyMissionInfoList", "AchievementMissionInfoList"}) {
        const json& missions = table[list];
        ASSERT_TRUE(missions.is_array()) << list;
        // A multiset keeps repeats, so a category listed twice counts as 2; a plain set would hide
        // it.
        std::multiset<std::string> seen;
        for (const json& m : missions) {
            const std::string category = m["category"];
            const std::string where = std::string(list) + " " + category;
            seen.insert(category);
            EXPECT_NE(m["desc"].get<std::string>().find("{0}"), std::string::npos) << where;
            ASSERT_TRUE(m["count"].is_array() && !m["count"].empty()) << where;
            EXPECT_EQ(m["count"].size(), m["rewards"].size()) << where << ": one reward per tier or step";
            ExpectRewards(m["rewards"], true, where);
            EXPECT_TRUE(m["unlockLevel"].is_number_integer()) << where;
            EXPECT_TRUE(m["stepId"].is_number_integer()) << where;
            EXPECT_TRUE(m["extra"].is_string()) << where;
            // Tiers must rise strictly from above zero: 5, 10, 20 passes, while 5, 5, 10 fails at
            // the second entry.
            int previous = 0;
            for (const json& c : m["count"]) {
                EXPECT_GT(c.get<int>(), previous) << where;
                previous = c;
            }
        }
        // One mission per category: the counters, and the claimed mark, are per category.
        for (const std::string& c : categories) {
            EXPECT_EQ(seen.count(c), 1u) << list << " " << c;
        }
        // With each of the seven known categories found exactly once, a total of seven leaves no
        // room for an unknown one.
        EXPECT_EQ(seen.size(), categories.size()) << list;
    }
    // The daily draw never offers the last mission; stars have no daily counter, so they go there.
    EXPECT_EQ(table["DailyMissionInfoList"].back()["category"], "star");
}

TEST(DefaultTables, BallShopStartsWithTheDefaultBallAndFillsTheGrid) {
    const json table = ReadAsset("ShopBallInfo.json");
    ASSERT_TRUE(table.is_object());
    const json& balls = table["ShopBallInfoList"];
    // Must stop the test here: sizes are unsigned, so with fewer than 9 skins the subtractions
    // below would wrap round to a huge number.
    ASSERT_GT(balls.size(), 9u);
    // The grid shows the first 3 x ceil((n - 9) / 3) skins; full rows need (n - 9) divisible by 3.
    EXPECT_EQ((balls.size() - 9) % 3, 0u);
    // With 39 skins, for example, the first 30 are shown, which makes 10 full rows of 3.
    const size_t shown = balls.size() - 9;
    // Entry 0 is the one skin owned from the start and free; the loop below requires every other
    // skin to be unowned and to have a price.
    EXPECT_EQ(balls[0]["spriteName"], "nei-qiu1");
    EXPECT_EQ(balls[0]["isGet"], true);
    EXPECT_EQ(balls[0]["cost"], 0);
    std::set<std::string> sprites;
    std::set<std::string> keys;
    for (size_t i = 0; i < balls.size(); ++i) {
        const json& b = balls[i];
        const std::string where = "skin " + std::to_string(i);
        for (const char* text : {"key", "spriteName", "ballName", "discountType", "extra"}) {
            EXPECT_TRUE(b[text].is_string()) << where << " " << text;
        }
        for (const char* number : {"starCount", "cost", "size", "stepId"}) {
            EXPECT_TRUE(b[number].is_number_integer()) << where << " " << number;
        }
        EXPECT_TRUE(b["isGet"].is_boolean()) << where;
        EXPECT_GE(b["size"].get<int>(), 1) << where;
        EXPECT_LE(b["size"].get<int>(), 5) << where;
        if (i > 0) {
            EXPECT_EQ(b["isGet"], false) << where;
            EXPECT_GT(b["cost"].get<int>(), 0) << where;
        }
        sprites.insert(b["spriteName"].get<std::string>());
        keys.insert(b["key"].get<std::string>());
    }
    // Sets drop duplicates, so equal sizes prove that no sprite name or key is used twice.
    EXPECT_EQ(sprites.size(), balls.size());
    EXPECT_EQ(keys.size(), balls.size());
    // Every skin with its own brick-break effect is on the shown part of the grid.
    for (int k = 2; k <= 27; ++k) {
        // Only the shown entries are searched, so a skin among the last nine counts as missing.
        // The 26 names plus the default ball at entry 0 need at least 27 shown entries, and so a
        // table of 36 or more.
        bool found = false;
        for (size_t i = 0; i < shown; ++i) {
            found = found || balls[i]["spriteName"] == "ball-skin" + std::to_string(k);
        }
        EXPECT_TRUE(found) << "ball-skin" << k;
    }
}

TEST(DefaultTables, BadWordListHasEverySectionAndEntryKind) {
    const json table = ReadAsset("Config/bad_words.json");
    ASSERT_TRUE(table.is_object());
    ASSERT_TRUE(table.contains("dflt"));
    // Both named sections are required, so a size of three means at least one more language beside
    // English.
    EXPECT_GE(table.size(), 3u) << "a default section and languages";
    ASSERT_TRUE(table.contains("en"));
    for (const auto& [language, section] : table.items()) {
        ASSERT_TRUE(section.is_object()) << language;
        // Together with the four kinds looked up below, this size rules out a misspelt or extra
        // key.
        EXPECT_EQ(section.size(), 4u) << language;
        for (const char* kind : {"whitelist", "justWord", "wholeSentence", "regex"}) {
            const json& entries = section[kind];
            ASSERT_TRUE(entries.is_array()) << language << " " << kind;
            EXPECT_FALSE(entries.empty()) << language << " " << kind;
            for (const json& e : entries) {
                ASSERT_TRUE(e.is_string()) << language << " " << kind;
                const std::string text = e;
                // Names are lower-cased before the check and entries are used as written; an empty
                // whitelist entry would let every name through.
                EXPECT_FALSE(text.empty()) << language << " " << kind;
                // Regex entries skip the character checks, because a pattern needs the special
                // characters and may hold upper-case escapes such as \S.
                if (std::string(kind) != "regex") {
                    for (char c : text) {
                        EXPECT_FALSE(c >= 'A' && c <= 'Z') << language << " " << kind << " " << text;
                        EXPECT_EQ(std::string("[](){}*+?.^$|\\").find(c), std::string::npos)
                            << language << " " << kind << " " << text;
                    }
                } else {
                    // The std::regex constructor throws on a malformed pattern, so building one is
                    // the whole test.
                    EXPECT_NO_THROW(std::regex(text, std::regex::ECMAScript)) << language << " " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace levelgen
