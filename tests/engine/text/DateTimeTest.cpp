/*
 * Checks DateTime and TimeSpan: formatting, calendar fields, arithmetic, Unix time, zone
 * conversion and the packed binary form. Most tests compare with fixed texts or dates and do not
 * depend on the machine's zone. Those that convert to or from local time set TZ through
 * ScopedTimeZone, which changes the whole process, so they must not run beside other threads that
 * use local time.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/text/FormatError.h"

namespace engine {
namespace {

// Runs a test in a fixed time zone and puts the process's zone back afterwards.
class ScopedTimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. tzset
    // makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // An unset TZ is not the same as an empty one, so it is removed again instead of being set to
    // "". Nested scopes must end in reverse order, each putting back the zone of the scope around
    // it.
    ~ScopedTimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(DateTimeTest, CustomPatterns) {
    const DateTime t(2024, 3, 5, 7, 8, 9, 45, DateTimeKind::Utc);
    const DateTime afternoon(2024, 3, 5, 13, 5, 0);
    // The 45 milliseconds are .0450000 of a second, so fff gives 045 and ffff gives 0450. FFF
    // drops trailing zeros, and the point too when nothing is left. A format of one letter names a
    // standard form, so a percent sign marks a single custom letter: "d" gives 03/05/2024 but "%d"
    // gives 5.
    const struct {
        const char* expected;
        DateTime value;
        const char* format;
    } cases[] = {
        {"05-03-2024 | 07:08:09.045", t, "dd-MM-yyyy | HH:mm:ss.fff"},
        {"20240305", t, "yyyyMMdd"},
        {"202403", t, "yyyyMM"},
        {"2024-03-05-07", t, "yyyy-MM-dd-HH"},
        {"03/05/2024", t, "MM/dd/yyyy"},
        {"07:08:09", t, "HH:mm:ss"},
        {"07:08:09", t.Date().AddSeconds(7 * 3600 + 8 * 60 + 9), "HH:mm:ss.FFF"},
        {"07:08:09.045", t, "HH:mm:ss.FFF"},
        {"1:05 PM Tue, Mar 5 24 A.D.", afternoon, "h:mm tt ddd, MMM d yy g"},
        {"Tuesday March", t, "dddd MMMM"},
        {"5", t, "%d"},
        {"P", afternoon, "%t"},
        {"at 7h", t, "'at' H\\h"},
        {"12 AM", DateTime(2024, 1, 1), "hh tt"},
        {"0450", t, "ffff"},
        {"02024", t, "yyyyy"},
        {"03/05/2024 07:08:09", t, ""},
        {"03/05/2024", t, "d"},
        {"2024-03-05T07:08:09", t, "s"},
        {"2024-03-05T07:08:09.0450000Z", t, "o"},
        {"2024-03-05T07:08:09.0450000", t.WithKind(DateTimeKind::Unspecified), "o"},
        {"Tue, 05 Mar 2024 07:08:09 GMT", t, "r"},
        {"2024-03-05 07:08:09Z", t, "u"},
        {"07:08", t, "t"},
        {"Tuesday, 05 March 2024", t, "D"},
        {"+00:00", t, "zzz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, c.value.ToString(c.format)) << c.format;
    }
}

TEST(DateTimeTest, MalformedPatternsThrow) {
    const DateTime t(2024, 3, 5);
    // In order: more fraction digits than the seven a tick can fill, an open quote, a backslash
    // with nothing after it, a percent sign with no letter or with another percent sign, an
    // unknown letter, and an open double quote.
    for (const char* format : {"ffffffff", "'abc", "HH\\", "%", "%%", "Q", "yyyy\"MM"}) {
        EXPECT_THROW(t.ToString(format), FormatError) << format;
    }
}

TEST(DateTimeTest, CalendarRoundTripsEveryDay) {
    // Every day from 1899 to 2101 plus the ends of the range: fields -> ticks -> fields.
    int64_t expectedDays = DateTime(1899, 1, 1).Ticks() / TimeSpan::kTicksPerDay;
    for (int y = 1899; y <= 2101; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                const DateTime dt(y, m, d);
                // The counter rises by one for each date, independently of the calendar code, so a
                // skipped or repeated day fails at once. The span includes 1900 and 2100, which
                // are not leap years, and 2000, which is.
                ASSERT_EQ(expectedDays++, dt.Ticks() / TimeSpan::kTicksPerDay);
                ASSERT_EQ(y, dt.Year());
                ASSERT_EQ(m, dt.Month());
                ASSERT_EQ(d, dt.Day());
            }
        }
    }
    EXPECT_EQ(9999, DateTime::MaxValue().Year());
    EXPECT_EQ(12, DateTime::MaxValue().Month());
    EXPECT_EQ(31, DateTime::MaxValue().Day());
    EXPECT_EQ(366, DateTime(2024, 12, 31).DayOfYear());
    // The default value is 1 January of year 1, the day from which ticks are counted.
    EXPECT_EQ(DayOfWeek::Monday, DateTime().DayOfWeek());
    EXPECT_EQ(DayOfWeek::Tuesday, DateTime(2024, 3, 5).DayOfWeek());
    EXPECT_EQ(DayOfWeek::Thursday, DateTime(1970, 1, 1).DayOfWeek());
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
}

TEST(DateTimeTest, Arithmetic) {
    EXPECT_EQ(DateTime(2024, 2, 29), DateTime(2024, 2, 28).AddDays(1));
    EXPECT_EQ(DateTime(2024, 3, 1), DateTime(2024, 2, 29).AddDays(1));
    // A day that the target month lacks is cut back to its last day: 31 January plus one month
    // gives 29 February 2024, and 29 February minus one year gives 28 February 2023.
    EXPECT_EQ(DateTime(2024, 2, 29), DateTime(2024, 1, 31).AddMonths(1));
    EXPECT_EQ(DateTime(2023, 2, 28), DateTime(2024, 2, 29).AddYears(-1));
    EXPECT_EQ(DateTime(2025, 1, 1, 0, 0, 30), DateTime(2024, 12, 31, 23, 59, 0).AddSeconds(90));
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, 250), DateTime(2024, 3, 5).AddSeconds(0.25));
    EXPECT_EQ(TimeSpan::FromDays(1), DateTime(2024, 3, 6) - DateTime(2024, 3, 5));
    EXPECT_EQ(DateTimeKind::Utc, DateTime(2024, 3, 5, DateTimeKind::Utc).AddDays(3).Kind());
}

TEST(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime(1970, 1, 1, DateTimeKind::Utc), DateTime::FromUnixSeconds(0));
    EXPECT_EQ(DateTime::kUnixEpochTicks, DateTime(1970, 1, 1).Ticks());
    const DateTime t = DateTime::FromUnixSeconds(1'700'000'000);
    EXPECT_EQ("2023-11-14 22:13:20", t.ToString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(DateTimeKind::Utc, t.Kind());
    EXPECT_EQ(1'700'000'000, t.ToUnixSeconds());
    EXPECT_EQ(1'700'000'000'123, t.AddMilliseconds(123.4).ToUnixMilliseconds());
    // Half a second before the epoch is -0.5, which must round down to -1 and not towards zero.
    EXPECT_EQ(-1, DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds());
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    EXPECT_GT(now, 1'700'000'000);
    // now was read before std::time, so the difference is normally zero or negative, and a slow
    // run cannot push it over the limit.
    EXPECT_LE(now - static_cast<int64_t>(std::time(nullptr)), 1);
}

TEST(DateTimeTest, LocalConversionsFollowTheTimeZone) {
    // A POSIX rule needs no zone database. Its sign is reversed, so CET-1 is one hour ahead of
    // UTC; summer time runs from the last Sunday of March to the last Sunday of October.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime winter(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime summer(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    // An Unspecified date equals a Local one here because comparison ignores the kind, which is
    // why Kind has an expectation of its own.
    EXPECT_EQ(DateTime(2024, 1, 15, 13, 0, 0), winter.ToLocalTime());
    EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0), summer.ToLocalTime());
    EXPECT_EQ(DateTimeKind::Local, summer.ToLocalTime().Kind());
    EXPECT_EQ(summer, summer.ToLocalTime().ToUniversalTime());
    EXPECT_EQ("+02:00", summer.ToLocalTime().ToString("zzz"));
    EXPECT_EQ("+1", winter.ToLocalTime().ToString("%z"));
    EXPECT_EQ(summer.ToUnixSeconds(), summer.ToLocalTime().ToUnixSeconds());
    // Unspecified counts as local when converted.
    EXPECT_EQ(summer, DateTime(2024, 7, 15, 14, 0, 0).ToUniversalTime());
}

TEST(DateTimeTest, BinaryFormKeepsKindAndInstant) {
    // Values the platform writes for these dates.
    EXPECT_EQ(638451936000000000, DateTime(2024, 3, 5).ToBinary());
    // The kind sits in the top two bits: this is the number above plus 2 to the power 62.
    EXPECT_EQ(5250137954427387904, DateTime(2024, 3, 5, DateTimeKind::Utc).ToBinary());

    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime local = DateTime(2024, 7, 15, 14, 30, 0, 0, DateTimeKind::Local);
    const int64_t packed = local.ToBinary();
    // The local flag is the highest bit, which makes the signed number negative. The mask below
    // clears both kind bits, leaving 12:30 UTC for 14:30 summer time.
    EXPECT_LT(packed, 0);
    // Stored as the UTC ticks, flagged local.
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 30, 0).Ticks(), packed & 0x3FFFFFFFFFFFFFFF);
    const DateTime back = DateTime::FromBinary(packed);
    EXPECT_EQ(local, back);
    EXPECT_EQ(DateTimeKind::Local, back.Kind());
    {
        // Read in another zone, the same instant shows that zone's wall clock.
        ScopedTimeZone tokyo("JST-9");
        // 12:30 UTC plus nine hours is 21:30. The end of this block restores the outer zone.
        EXPECT_EQ(DateTime(2024, 7, 15, 21, 30, 0), DateTime::FromBinary(packed));
    }
    const DateTime utc = DateTime::FromBinary(DateTime(2024, 3, 5, DateTimeKind::Utc).ToBinary());
    EXPECT_EQ(DateTimeKind::Utc, utc.Kind());
    EXPECT_EQ(DateTime(2024, 3, 5), utc);
}

TEST(TimeSpanTest, Text) {
    // In custom TimeSpan patterns a colon or point has to be escaped or quoted, unlike in date
    // patterns, which is why "hh:mm" throws below. For the standard forms, "g" drops padding and
    // trailing zeros, while "G" keeps the days and all seven digits.
    const struct {
        const char* expected;
        TimeSpan value;
        const char* format;
    } cases[] = {
        {"1.02:03:04.5000000", TimeSpan(1, 2, 3, 4, 500), ""},
        {"1:2:03:04.5", TimeSpan(1, 2, 3, 4, 500), "g"},
        {"1:02:03:04.5000000", TimeSpan(1, 2, 3, 4, 500), "G"},
        {"-00:00:05", TimeSpan::FromSeconds(-5), ""},
        {"00:00:00", TimeSpan(), "c"},
        {"03:04", TimeSpan(0, 3, 4), "mm\\:ss"},
        {"2d 05h", TimeSpan(2, 5, 0, 0), "d'd 'hh'h'"},
        {"04.5", TimeSpan(0, 0, 0, 4, 500), "ss\\.F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, c.value.ToString(c.format)) << c.format;
    }
    EXPECT_THROW(TimeSpan(1, 2, 3).ToString("hh:mm"), FormatError);
    EXPECT_THROW(TimeSpan(1, 2, 3).ToString("hhh"), FormatError);
    EXPECT_EQ(90.5, TimeSpan::FromSeconds(90.5).TotalSeconds());
    // Each part carries the sign: -61 seconds is -1 minute and -1 second, not -2 minutes and 59
    // seconds.
    EXPECT_EQ(-1, TimeSpan::FromSeconds(-61).Minutes());
}

}  // namespace
}  // namespace engine
