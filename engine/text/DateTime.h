#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind
// that says whether it is UTC, local wall-clock time or unspecified. Local conversions use the
// process's time zone (TZ). Out-of-range arguments throw std::out_of_range.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();  // local date at midnight
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds);            // UTC
    static DateTime FromUnixMilliseconds(int64_t milliseconds);  // UTC
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the target month's length
    DateTime AddYears(int years) const;

    // Unspecified is treated as local, as the conversions of the platform did.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Seconds / milliseconds since 1970-01-01 UTC (floored), after ToUniversalTime.
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    // The 64-bit packed form: ticks with the kind in the two top bits; a local time is stored as
    // its UTC ticks flagged local (a negative number) and read back into the current time zone.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // Invariant-culture text. Empty means "G" (MM/dd/yyyy HH:mm:ss). One letter is a standard
    // pattern (d D f F g G m M o O r R s t T u U y Y); anything longer is a custom pattern
    // ("dd-MM-yyyy | HH:mm:ss.fff", "yyyyMMdd"). Throws FormatError for a malformed pattern.
    std::string ToString(std::string_view format = {}) const;

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    // Comparisons look at the ticks only, whatever the kinds.
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    void GetDate(int& year, int& month, int& day, int& dayOfYear) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
