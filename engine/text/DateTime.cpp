/*
 * Represents a date and time as one count of 100-nanosecond ticks from 0001-01-01 plus a kind
 * (Utc, Local or Unspecified). Calendar fields are not stored: GetDate derives them from the ticks
 * on demand, and DateToTicks does the reverse for the constructors and AddMonths. Conversions
 * between kinds ask the process's time zone through LocalOffsetAtUtc, so their results depend on
 * that setting. ToString turns a one-letter pattern into a longer custom one, which FormatCustom
 * expands run by run with fixed English names. Out-of-range input throws std::out_of_range and a
 * malformed pattern throws FormatError, while zone conversions clamp to the supported range.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/text/FormatError.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
// Days before each month, indexed by month - 1. The thirteenth entry makes days[month] -
// days[month - 1] a valid month length for December too.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// ToBinary puts the kind in the top two bits and the ticks in the low 62. The largest tick count
// is below 2^62, so the two cannot collide.
constexpr uint64_t kKindUtcBit = 0x4000000000000000ULL;
constexpr uint64_t kKindLocalBit = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char* const kDayAbbrev[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        throw std::out_of_range("DateTime: ticks out of range");
    }
    return ticks;
}

// Division that rounds towards negative infinity, where C++ rounds towards zero: FloorDiv(-1, 10)
// is -1, not 0. Instants before 1970 need this to land in the second or millisecond that contains
// them.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Counts the whole days before the date, adding one leap day for each leap year already completed.
// For 2024-02-29, y is 2023: 738395 + 505 - 20 + 5 + 31 + 28 = 738944 days. GetDate must stay its
// exact inverse.
int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range("DateTime: year or month out of range");
    }
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) {
        throw std::out_of_range("DateTime: day out of range");
    }
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * kTicksPerDay;
}

// A second of 60 is rejected, so leap seconds cannot be represented.
int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime: time of day out of range");
    }
    return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute + second * kTicksPerSecond +
           millisecond * TimeSpan::kTicksPerMillisecond;
}

// UTC offset in ticks of the process's time zone at a UTC instant.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
    // Flooring matters for fractions of a second before 1970, which would otherwise be looked up
    // one second late.
    const time_t t = static_cast<time_t>(FloorDiv(utcTicks - DateTime::kUnixEpochTicks, kTicksPerSecond));
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) {
        // An instant the C library cannot convert is treated as having no offset rather than as an
        // error.
        return 0;
    }
    return static_cast<int64_t>(tm.tm_gmtoff) * kTicksPerSecond;
}

int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

// UTC ticks of a local wall-clock time; two passes settle the offset around a change of offset.
int64_t LocalToUtcTicks(int64_t localTicks) {
    // The offset lookup needs a UTC instant, which is not known yet, so the first pass passes the
    // local time as if it were UTC. The second looks the offset up again at that estimate, which
    // corrects the result when a change of offset lies between the two.
    int64_t utc = localTicks - LocalOffsetAtUtc(localTicks);
    utc = localTicks - LocalOffsetAtUtc(utc);
    // Near either end of the calendar, subtracting the offset can leave the valid range; clamping
    // keeps the DateTime constructor from throwing.
    return ClampTicks(utc);
}

// minDigits is a minimum width padded with zeros; a longer number is not cut to fit.
void AppendNumber(std::string& out, int64_t value, int minDigits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", minDigits, static_cast<long long>(value));
    out += buf;
}

int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos])
        ++end;
    return static_cast<int>(end - pos);
}

[[noreturn]] void Malformed(std::string_view format, const char* why) {
    throw FormatError("Invalid date-time format \"" + std::string(format) + "\": " + why);
}

// tokenLen is the number of z letters: for two hours east, 1 gives "+2", 2 gives "+02" and 3 or
// more gives "+02:00". The sign is written first and the parts are taken from the magnitude, so an
// offset of minus three and a half hours gives "-03:30" with no second sign on the minutes.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    const int64_t mag = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    const int64_t hours = mag / TimeSpan::kTicksPerHour;
    const int64_t minutes = mag / TimeSpan::kTicksPerMinute % 60;
    AppendNumber(out, hours, tokenLen == 1 ? 1 : 2);
    if (tokenLen >= 3) {
        out += ':';
        AppendNumber(out, minutes, 2);
    }
}

std::string FormatCustom(const DateTime& dt, std::string_view format) {
    std::string out;
    const int year = dt.Year();
    const int month = dt.Month();
    const int day = dt.Day();
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        // len starts as the length of the run of equal letters and ends as the number of pattern
        // characters to consume. Cases that handle one character, or quoted text, must overwrite
        // it, or the loop would skip input.
        int len = RepeatCount(format, i);
        switch (ch) {
            case 'g':
                out += "A.D.";
                break;
            case 'h': {
                // Midnight and noon both give 0 here and are shown as 12; hour 13 is shown as 1.
                const int h = dt.Hour() % 12;
                AppendNumber(out, h == 0 ? 12 : h, len == 1 ? 1 : 2);
                break;
            }
            case 'H':
                AppendNumber(out, dt.Hour(), len == 1 ? 1 : 2);
                break;
            case 'm':
                AppendNumber(out, dt.Minute(), len == 1 ? 1 : 2);
                break;
            case 's':
                AppendNumber(out, dt.Second(), len == 1 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                if (len > 7)
                    Malformed(format, "more than seven fraction digits");
                // The fraction has seven digits, one per decimal place of a tick. Dropping the
                // lowest 7 - len digits truncates rather than rounds: 1239999 ticks with "fff"
                // gives 123.
                int64_t fraction = dt.Ticks() % kTicksPerSecond;
                for (int k = len; k < 7; ++k)
                    fraction /= 10;
                std::string digits;
                AppendNumber(digits, fraction, len);
                // F differs from f by removing trailing zeros: 1200000 ticks give "120" for "fff"
                // but "12" for "FFF".
                if (ch == 'F') {
                    const size_t last = digits.find_last_not_of('0');
                    if (last == std::string::npos) {
                        // An all-zero fraction drops the separator that introduced it too.
                        if (!out.empty() && out.back() == '.')
                            out.pop_back();
                        digits.clear();
                    } else {
                        digits.erase(last + 1);
                    }
                }
                out += digits;
                break;
            }
            case 't': {
                const char* designator = dt.Hour() < 12 ? "AM" : "PM";
                out += len == 1 ? std::string(1, designator[0]) : std::string(designator);
                break;
            }
            case 'd':
                if (len <= 2) {
                    AppendNumber(out, day, len);
                } else {
                    const int dow = static_cast<int>(dt.DayOfWeek());
                    out += len == 3 ? kDayAbbrev[dow] : kDayNames[dow];
                }
                break;
            case 'M':
                if (len <= 2) {
                    AppendNumber(out, month, len);
                } else {
                    out += len == 3 ? kMonthAbbrev[month - 1] : kMonthNames[month - 1];
                }
                break;
            // One or two letters give the year within the century, so 2005 is "5" for "y" and "05"
            // for "yy". Longer runs give the full year padded to the run's length.
            case 'y':
                AppendNumber(out, len <= 2 ? year % 100 : year, len);
                break;
            case 'z': {
                // ToUniversalTime reads an Unspecified value as local time, so it gets the local
                // offset here, whereas K writes nothing for it.
                const int64_t offset =
                    dt.Kind() == DateTimeKind::Utc ? 0 : dt.Ticks() - dt.ToUniversalTime().Ticks();
                AppendOffset(out, offset, len);
                break;
            }
            case 'K':
                // Each K is expanded by itself: "Z" for Utc, an offset with minutes for Local, and
                // no text for Unspecified.
                len = 1;
                if (dt.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (dt.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, dt.Ticks() - dt.ToUniversalTime().Ticks(), 3);
                }
                break;
            case ':':
            case '/':
                len = 1;
                out += ch;
                break;
            case '\'':
            case '"': {
                // Copies text up to the matching quote character; the other kind of quote is
                // ordinary text inside it. A backslash makes the next character literal, so an
                // escaped quote does not end the text.
                size_t k = i + 1;
                while (k < format.size() && format[k] != ch) {
                    if (format[k] == '\\' && k + 1 < format.size())
                        ++k;
                    out += format[k++];
                }
                if (k >= format.size())
                    Malformed(format, "unterminated quoted text");
                // Counts both quotes, so an empty pair consumes two characters and writes nothing.
                len = static_cast<int>(k - i + 1);
                break;
            }
            case '%':
                // "%d" is the one-letter custom pattern d, not the standard pattern.
                if (i + 1 >= format.size() || format[i + 1] == '%')
                    Malformed(format, "bad '%'");
                // Consumes just the percent sign; the letters after it are expanded by the next
                // pass.
                len = 1;
                break;
            case '\\':
                if (i + 1 >= format.size())
                    Malformed(format, "trailing backslash");
                out += format[i + 1];
                len = 2;
                break;
            default:
                len = 1;
                out += ch;
                break;
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, so the division drops anything finer before the count is moved
    // from the Unix epoch to year 1.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(ticks + kUnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Checked before multiplying, since a large count of seconds would overflow int64_t when
    // scaled to ticks.
    if (seconds < -kUnixEpochTicks / kTicksPerSecond ||
        seconds > (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond) {
        throw std::out_of_range("DateTime: Unix seconds out of range");
    }
    return DateTime(seconds * kTicksPerSecond + kUnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t kPerMs = TimeSpan::kTicksPerMillisecond;
    if (milliseconds < -kUnixEpochTicks / kPerMs || milliseconds > (kMaxTicks - kUnixEpochTicks) / kPerMs) {
        throw std::out_of_range("DateTime: Unix milliseconds out of range");
    }
    return DateTime(milliseconds * kPerMs + kUnixEpochTicks, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range("DateTime: month out of range");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Peels off cycles of 400, 100, 4 and 1 years, whose lengths are 146097, 36524, 1461 and 365 days.
// Day 738944 leaves 5 cycles of 400, 0 of 100, 5 of 4 and 3 single years, with 59 days over: 2000
// + 20 + 3 + 1 = 2024, and day 59 of a leap year is 29 February.
void DateTime::GetDate(int& year, int& month, int& day, int& dayOfYear) const {
    int64_t n = ticks_ / kTicksPerDay;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle divides to 4 because that cycle has one day more than four
    // centuries. Capping at 3 keeps it on 31 December instead of starting a new year; the cap on
    // y1 does the same for a four-year cycle.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    dayOfYear = static_cast<int>(n + 1);
    // The fourth year of a group is a leap year, except in the group that ends a century (y4 is
    // 24), unless that century also ends the 400-year cycle.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month exceeds 31 days, so dividing by 32 gives a first guess that is never too late, and
    // the loop only has to move forward.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y, m, d, doy;
    GetDate(y, m, d, doy);
    return y;
}

int DateTime::Month() const {
    int y, m, d, doy;
    GetDate(y, m, d, doy);
    return m;
}

int DateTime::Day() const {
    int y, m, d, doy;
    GetDate(y, m, d, doy);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d, doy;
    GetDate(y, m, d, doy);
    return doy;
}

// The result also indexes kDayNames, where Sunday is 0. Day 738944 (2024-02-29) gives 738945 % 7 =
// 4, Thursday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on each side before adding, so the addition itself cannot
    // overflow.
    if ((ticks > 0 && ticks > kMaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return Add(TimeSpan::FromMilliseconds(value));
}
DateTime DateTime::AddSeconds(double value) const {
    return Add(TimeSpan::FromSeconds(value));
}
DateTime DateTime::AddMinutes(double value) const {
    return Add(TimeSpan::FromMinutes(value));
}
DateTime DateTime::AddHours(double value) const {
    return Add(TimeSpan::FromHours(value));
}
DateTime DateTime::AddDays(double value) const {
    return Add(TimeSpan::FromDays(value));
}

// Keeps the time of day and the kind, and shortens the day to fit the target month. 2024-01-31
// plus one month gives total 24289, hence year 2024, month 2, and day min(31, 29) = 29.
DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw std::out_of_range("DateTime: months out of range");
    int y, m, d, doy;
    GetDate(y, m, d, doy);
    const int total = (y * 12 + (m - 1)) + months;
    const int ny = total / 12;
    const int nm = total % 12 + 1;
    // Must come before nm is used: a negative total gives a negative remainder, but its year is
    // below 1 and is rejected here.
    if (ny < 1 || ny > 9999)
        throw std::out_of_range("DateTime: result out of range");
    const int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(DateToTicks(ny, nm, nd) + ticks_ % kTicksPerDay, kind_);
}

// The bounds keep years * 12 within what AddMonths accepts. Through its day rule, 29 February
// moves to 28 February in a common year.
DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw std::out_of_range("DateTime: years out of range");
    return AddMonths(years * 12);
}

// Unspecified values are read as local time, here and in ToLocalTime.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(LocalToUtcTicks(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    const int64_t utc = kind_ == DateTimeKind::Utc ? ticks_ : LocalToUtcTicks(ticks_);
    return DateTime(ClampTicks(utc + LocalOffsetAtUtc(utc)), DateTimeKind::Local);
}

// Rounds down, so half a second before the Unix epoch gives -1, not 0.
int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, kTicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

// Local values are stored as UTC ticks, so reading them back in another time zone yields the same
// instant with that zone's wall-clock time. Utc and Unspecified values keep their ticks unchanged.
int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // Not clamped, unlike ToUniversalTime, so an early local time east of UTC can go below
        // zero. Adding 2^62 wraps it to the top of the 62-bit field, where FromBinary recognises
        // it.
        int64_t stored = ticks_ - LocalOffsetAtUtc(LocalToUtcTicks(ticks_));
        if (stored < 0)
            stored += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kKindLocalBit);
    }
    const uint64_t kindBits = kind_ == DateTimeKind::Utc ? kKindUtcBit : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kindBits);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    // The local bit is tested first, so it decides the kind even when the UTC bit is set as well.
    if ((bits & kKindLocalBit) != 0) {
        int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        // Values within a day of 2^62 lie far above the largest tick count, so they can be told
        // apart as wrapped negatives. At a fixed two hours east, 01:00 on 0001-01-01 is stored as
        // minus one hour plus 2^62; unwrapping and adding two hours restores 01:00.
        if (ticks > kTicksCeiling - kTicksPerDay)
            ticks -= kTicksCeiling;
        ticks += LocalOffsetAtUtc(ticks);
        if (ticks < 0)
            ticks += kTicksPerDay;
        return DateTime(ticks, DateTimeKind::Local);
    }
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // The constructor's range check rejects stored ticks beyond the calendar's end.
    return DateTime(ticks, (bits & kKindUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty())
        format = "G";
    // Length alone separates custom patterns from standard ones, which is why a single custom
    // letter needs a leading '%'.
    if (format.size() > 1)
        return FormatCustom(*this, format);
    switch (format[0]) {
        case 'd':
            return FormatCustom(*this, "MM/dd/yyyy");
        case 'D':
            return FormatCustom(*this, "dddd, dd MMMM yyyy");
        case 'f':
            return FormatCustom(*this, "dddd, dd MMMM yyyy HH:mm");
        case 'F':
            return FormatCustom(*this, "dddd, dd MMMM yyyy HH:mm:ss");
        case 'g':
            return FormatCustom(*this, "MM/dd/yyyy HH:mm");
        case 'G':
            return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
        case 'm':
        case 'M':
            return FormatCustom(*this, "MMMM dd");
        case 'o':
        case 'O':
            return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 'r':
        case 'R':
            // The quotes around GMT keep its M from being expanded as a month. The suffix is plain
            // text and the ticks are not converted, so a Local value must go through
            // ToUniversalTime first for it to be true; the same holds for the 'Z' of pattern u.
            return FormatCustom(*this, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        case 's':
            return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 't':
            return FormatCustom(*this, "HH:mm");
        case 'T':
            return FormatCustom(*this, "HH:mm:ss");
        case 'u':
            return FormatCustom(*this, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'U':
            // Unlike the other standard patterns, this one converts to UTC before formatting.
            return FormatCustom(ToUniversalTime(), "dddd, dd MMMM yyyy HH:mm:ss");
        case 'y':
        case 'Y':
            return FormatCustom(*this, "yyyy MMMM");
        default:
            Malformed(format, "unknown standard pattern");
    }
}

}  // namespace engine
