#include "game/services/time/NewDayRule.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/services/time/FakeClock.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The tests run in UTC (no TZ), so local dates equal the fake clock's.
TEST(NewDayRuleTest, ComparesTheWholeDateAndFallsBackToTheDayForOlderRecords) {
    testing_support::FakeClock clock(DateTime(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc));
    const std::string today = NewDayRule::TodayKey();
    ASSERT_EQ(today, "2024-03-10");
    ASSERT_EQ(NewDayRule::TodayDayOfMonth(), 10);

    struct Case {
        const char* key;
        int day;
        bool newDay;
    };
    const Case cases[] = {
        {"2024-03-10", 10, false},
        {"2024-02-10", 10, true},  // a month later to the day
        {"2023-03-10", 10, true},
        {"2024-03-09", 9, true},
        {"", 10, false},  // older save: only the day is known
        {"", 9, true},
        {"not a date", 10, false},  // logged, then the day decides
        {"2024-3-10", 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewDayRule::IsNewDay(c.key, c.day), c.newDay) << "key '" << c.key << "' day " << c.day;

    clock.Advance(12 * 3600);
    EXPECT_TRUE(NewDayRule::IsNewDay(today, 10));
    EXPECT_EQ(NewDayRule::TodayKey(), "2024-03-11");
}

}  // namespace
}  // namespace game
