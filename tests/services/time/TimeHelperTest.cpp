/*
 * Checks the server clock, the conversions and texts built on it, the countdowns and the watcher
 * that asks for the server time. FakeClock supplies a device time and a real time that move only
 * when a test says so, which makes exact comparisons possible. TimeHelper keeps its server time
 * and its bound callbacks in static state, so tests that bind a callback unbind it before they
 * end. FrameStepper runs the frames for the parts that work over time.
 */
#include "game/services/time/TimeHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/time/CountDown.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/services/time/FakeClock.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using testing_support::FakeClock;

// Seven decimals show a DateTime down to its 100-nanosecond tick. The kind is not part of the
// text, so tests that care about it check it separately.
std::string Text(DateTime d) {
    return d.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

const DateTime kDevice(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);

TEST(ServerClockTest, FollowsTheDeviceUntilTheFirstServerTime) {
    FakeClock clock(kDevice, 5.0);
    clock.Advance(42.5);
    EXPECT_EQ(Text(TimeHelper::GetServerTimeUTC()), Text(kDevice.AddSeconds(42.5)));
    // The session id is -1 as long as no server time has arrived.
    EXPECT_EQ(TimeHelper::LastServerTimeFocusSessionId(), -1);
}

TEST(ServerClockTest, RunsFromTheServerTimeAndIgnoresTheDeviceClock) {
    FakeClock clock(kDevice, 100.0);
    int raised = 0;
    const auto token = TimeHelper::SubscribeServerTimeReceived([&] { ++raised; });
    TimeHelper::BindFocusSession([] { return 7; });

    // Zero is a valid server time, the epoch, and not a sign of absence. It arrives at real time
    // 100.0; after Advance the real time is 102.25, so the clock reads 2.25 seconds past the
    // epoch.
    TimeHelper::SetServerTime(0);
    clock.Advance(2.25);
    clock.ShiftDevice(-3600);  // the player moves the device clock: the server clock does not care
    EXPECT_EQ(Text(TimeHelper::GetServerTimeUTC()), Text(DateTime(1970, 1, 1).AddSeconds(2.25)));
    EXPECT_EQ(TimeHelper::GetServerTimeUTC().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(TimeHelper::LastServerTimeFocusSessionId(), 7);

    // The callback holds a reference to the local counter, so it has to go before the test
    // returns.
    TimeHelper::UnsubscribeServerTimeReceived(token);
    TimeHelper::BindFocusSession(nullptr);
}

// The arrival moment of the server time is kept exactly: after weeks of run the clock still reads to the
// millisecond, where a single-precision arrival moment would be a quarter of a second off.
TEST(ServerClockTest, DoesNotDriftOnALongRun) {
    // 40 days are 3,456,000 seconds, where neighbouring floats lie 0.25 apart. An arrival at
    // 3456000.3 would be kept as 3456000.25, an error of 0.05 against the 1e-6 allowed below.
    const double weeks = 40.0 * 86400.0;
    FakeClock clock(kDevice, weeks + 0.3);  // the server time arrives late in a long run
    const int server = 1'710'000'000;
    TimeHelper::SetServerTime(server);
    double elapsed = 0.0;
    for (const double step : {0.0, 0.125, 0.7, 3599.9, weeks}) {
        clock.Advance(step);
        elapsed += step;
        const double got =
            (TimeHelper::GetServerTimeUTC() - TimeHelper::FromTimestamp(server)).TotalSeconds();
        EXPECT_NEAR(got, elapsed, 1e-6) << "after " << elapsed << " s";
    }
}

// With no save file there is no stored difference to add. The fake clock stands still, so both
// readings can be equal to the tick.
TEST(ServerClockTest, LocalTimeWithServerDiffIsZeroWithoutASaveFile) {
    FakeClock clock(kDevice);
    EXPECT_EQ(Text(TimeHelper::GetLocalTimeWithServerDiff()), Text(TimeHelper::LocalTimeNow()));
}

TEST(TimeConversionTest, UnixSeconds) {
    EXPECT_EQ(Text(TimeHelper::FromTimestamp(0)), "1970-01-01 00:00:00.0000000");
    EXPECT_EQ(Text(TimeHelper::FromTimestamp(1.5)), "1970-01-01 00:00:01.5000000");
    EXPECT_EQ(Text(TimeHelper::FromTimestamp(-86400)), "1969-12-31 00:00:00.0000000");
    EXPECT_EQ(TimeHelper::FromTimestamp(0).Kind(), DateTimeKind::Unspecified);

    struct Case {
        DateTime date;
        int expected;
    };
    // 1900 and 2040 both lie 25,567 days from 1970, that is 2,208,988,800 seconds, just outside
    // the range of an int. The last row is the latest second that still fits without clamping.
    const std::vector<Case> cases = {
        {DateTime(1970, 1, 1), 0},
        {DateTime(2040, 1, 1), INT_MAX},  // past 2038 the value is clamped
        {DateTime(1900, 1, 1), INT_MIN},
        {DateTime(1970, 1, 1).AddSeconds(1.9), 1},  // truncated toward zero
        {DateTime(1970, 1, 1).AddSeconds(-1.9), -1},
        {DateTime(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Local), 1710072000},  // the kind is ignored
        {DateTime(2038, 1, 19, 3, 14, 7), INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeHelper::ToTimeStamp(c.date), c.expected) << Text(c.date);
    }
    // Out of the calendar: clamped instead of thrown.
    EXPECT_EQ(TimeHelper::FromTimestamp(1e300), DateTime::MaxValue());
}

TEST(TimeConversionTest, NextNthMinuteNextDayAndDayNames) {
    // Minute 37 goes up to the next multiple of 15, which is 45, and the seconds are dropped. From
    // minute 50 the next multiple is 60, which carries into the hour. A step of 0 has no
    // multiples, so the time comes back unchanged.
    const DateTime t1(2024, 3, 10, 10, 37, 20);
    EXPECT_EQ(Text(TimeHelper::GetNextNthMinute(t1, 15)), "2024-03-10 10:45:00.0000000");
    EXPECT_EQ(Text(TimeHelper::GetNextNthMinute(DateTime(2024, 3, 10, 10, 50, 0), 15)),
              "2024-03-10 11:00:00.0000000");
    EXPECT_EQ(Text(TimeHelper::GetNextNthMinute(DateTime(2024, 3, 10, 10, 50, 0, 250), 15)),
              "2024-03-10 11:00:00.2500000");  // the fraction of a second stays
    EXPECT_EQ(TimeHelper::GetNextNthMinute(t1, 0), t1);
    EXPECT_EQ(Text(TimeHelper::GetNextDay(DateTime(2024, 2, 29, 23, 59, 59))), "2024-03-01 00:00:00.0000000");

    EXPECT_EQ(TimeHelper::GetDayEnum("SunDAY"), engine::DayOfWeek::Sunday);
    EXPECT_EQ(TimeHelper::GetDayEnum("saturday"), engine::DayOfWeek::Saturday);
    // An empty or unknown name gives Monday, so a caller cannot tell it from a real Monday.
    EXPECT_EQ(TimeHelper::GetDayEnum(""), engine::DayOfWeek::Monday);
    EXPECT_EQ(TimeHelper::GetDayEnum("someday"), engine::DayOfWeek::Monday);
}

TEST(TimeTextTest, PrettyInt) {
    // Padding counts digits and not the sign, so -3 becomes -03. INT_MIN has no positive
    // counterpart in an int, so negating it as an int would overflow.
    const std::vector<std::pair<int, std::string>> cases = {
        {7, "07"}, {0, "00"}, {10, "10"}, {123, "123"}, {-3, "-03"}, {-12, "-12"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [x, text] : cases) {
        EXPECT_EQ(TimeHelper::GetPrettyInt(x), text) << x;
    }
}

TEST(TimeTextTest, PrettyTimeWithTranslations) {
    std::vector<std::string> asked;
    TimeHelper::BindTranslator([&](std::string_view key, const std::string& p) {
        asked.emplace_back(key);
        return std::string(key) + "(" + p + ")";
    });
    // Below one day the text is a clock time, and without the "left" wording it needs no
    // translation. That is why four calls ask the translator only three times.
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(23, 59, 59), false), "23:59:59");
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(5, 7, 9), true), "strTimeLeft(05:07:09)");
    // From one day on the started day counts as well: exactly 1 day gives 2, and 2 days 23 hours
    // give 3.
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(1, 0, 0, 0), false), "strDays(2)");
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(2, 23, 0, 0), true), "strDaysLeft(3)");
    EXPECT_EQ(asked.size(), 3u);
    // Unbound, the translation front answers; one without texts shows the key.
    TimeHelper::BindTranslator(nullptr);
    TranslationHelper::Install(nullptr);
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(1, 0, 0, 0), false), "strDays");
    TranslationHelper::Reset();

    // Days are folded into the hours: 2 days and 1 hour make 49.
    EXPECT_EQ(TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan(2, 1, 5, 3)), "49:05:03");
    EXPECT_EQ(TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan(5, 0, 0, 0)), "120:00:00");
    EXPECT_EQ(TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan(0, 0, 0)), "00:00:00");
}

// Members are built in the order they are declared, so the frame stepper and the fake clock are in
// place before CountDown::Instance() is called.
class CountDownTest : public ::testing::Test {
protected:
    testing_support::FrameStepper stepper;
    FakeClock clock{kDevice, 10.0};
    CountDown& countDown = *CountDown::Instance();
};

TEST_F(CountDownTest, SecondsLeftAndTheirTextsOnTheServerClock) {
    // The server runs an hour behind the device: deadlines count on the server's clock.
    TimeHelper::SetServerTime(TimeHelper::ToTimeStamp(kDevice) - 3600);
    const DateTime serverNow = TimeHelper::GetServerTimeUTC();

    // A deadline that has passed gives 0 and not a negative number, and so does the minimum date.
    EXPECT_EQ(countDown.TimeRemaining(DateTime::MinValue()), 0);
    EXPECT_EQ(countDown.TimeRemaining(serverNow.AddSeconds(-5)), 0);
    EXPECT_EQ(countDown.TimeRemaining(serverNow.AddSeconds(90)), 90);
    // The device's own present is still an hour ahead on the server clock, hence 3600.
    EXPECT_EQ(countDown.TimeRemaining(kDevice), 3600);

    struct Case {
        int seconds;
        std::string dayAndHour, hourAndMin, minAndSecond;
    };
    // GetDayAndHour shows minutes and seconds below 3600 and switches to days and hours from
    // there. The other two let their first part grow: 4503 seconds are 01:15 in hours and 75:03 in
    // minutes. Units below those shown are cut off, not rounded.
    const std::vector<Case> cases = {
        {429, "07:09", "00:07", "07:09"},
        {3599, "59:59", "00:59", "59:59"},
        {3600, "00d 01h", "01:00", "60:00"},
        {4503, "00d 01h", "01:15", "75:03"},
        {86400 + 3600 + 61, "01d 01h", "25:01", "1501:01"},
        {50 * 3600 + 600, "02d 02h", "50:10", "3010:00"},
        {123 * 86400 + 4 * 3600, "123d 04h", "2956:00", "177360:00"},
    };
    for (const auto& c : cases) {
        const DateTime deadline = serverNow.AddSeconds(c.seconds);
        EXPECT_EQ(countDown.GetDayAndHour(deadline), c.dayAndHour) << c.seconds;
        EXPECT_EQ(countDown.GetHourAndMin(deadline), c.hourAndMin) << c.seconds;
        EXPECT_EQ(countDown.GetMinAndSecond(deadline), c.minAndSecond) << c.seconds;
    }

    // Time runs on: the same deadline shows less.
    const DateTime deadline = serverNow.AddSeconds(3600);
    // 3600 less 61.5 leaves 3538.5 seconds, or 58 minutes and 58.5 seconds. The half second is
    // shown as a whole one and not cut off.
    clock.Advance(61.5);
    EXPECT_EQ(countDown.GetMinAndSecond(deadline), "58:59");
}

TEST_F(CountDownTest, SecondsToLocalMidnight) {
    // Checked against the local calendar date and not a fixed number, so the result does not
    // depend on the time zone of the machine. The upper bound includes 86400, a whole day.
    const int left = countDown.GetTomorrwTime();
    const DateTime local = TimeHelper::LocalTimeNow();
    EXPECT_EQ(TimeHelper::ToTimeStamp(local.AddSeconds(left)),
              TimeHelper::ToTimeStamp(local.Date().AddDays(1)));
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 86400);
}

TEST(ServerTimeWatcherTest, AsksOnceLoggedInInANewFocusSession) {
    testing_support::FrameStepper stepper;
    FakeClock clock;
    bool loggedIn = false;
    TimeHelper::BindLoggedIn([&] { return loggedIn; });
    TimeHelper::BindFocusSession([] { return 2; });
    TimeHelper::Init();
    // The second call checks that repeated initialisation does no harm.
    TimeHelper::Init();
    stepper.Run(2.5);
    EXPECT_FALSE(TimeHelper::IsAskingForServerTime());
    // The watcher sees the login only while frames run, so the test gives it another 1.5 seconds
    // before it expects the question.
    loggedIn = true;
    stepper.Run(1.5);
    EXPECT_TRUE(TimeHelper::IsAskingForServerTime());
    // The bound callback refers to the local loggedIn, so it must be removed before that variable
    // goes away.
    TimeHelper::BindLoggedIn(nullptr);
    TimeHelper::BindFocusSession(nullptr);
}

}  // namespace
}  // namespace game
