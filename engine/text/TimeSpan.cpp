/*
 * Builds tick counts from clock parts or fractional units, and turns a tick count back into text.
 * The double factories share one helper that rounds and range-checks before the 64-bit conversion.
 * ToString splits the magnitude into days, hours, minutes, seconds and leftover ticks once, then
 * tries the standard formats and finally walks the format as a custom pattern. Only the standard
 * formats write a minus sign, so a custom pattern gives the same text for a value and its
 * negation.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/text/FormatError.h"

namespace engine {

namespace {

// Shared by the double factories: 1.5 with 10,000,000 ticks per unit gives 15,000,000 ticks.
// Halves of a tick round away from zero.
TimeSpan FromScaled(double value, double ticksPerUnit) {
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan: value is not a number");
    }
    const double ticks = std::round(value * ticksPerUnit);
    // The limit sits just under the int64_t maximum of about 9.22e18, because converting an
    // out-of-range double to an integer is undefined. Infinities are caught here too.
    if (ticks >= 9.2e18 || ticks <= -9.2e18) {
        throw std::overflow_error("TimeSpan: value is too large");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

// The width is a minimum: 5 at width 2 gives "05", while 123 at width 2 stays "123". A 64-bit
// value needs at most 20 digits, so the buffer suffices for the small widths used here.
void AppendPadded(std::string& out, uint64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(value));
    out += buf;
}

// Length of the run of equal characters starting at pos, at least 1 for a valid pos; "hhmm" at 0
// gives 2.
int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) {
        ++end;
    }
    return static_cast<int>(end - pos);
}

// Appends a quoted literal starting at the quote at `pos`; returns the characters consumed.
size_t AppendQuoted(std::string& out, std::string_view format, size_t pos) {
    const char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size() && format[i] != quote) {
        // A backslash inside quotes makes the next character literal, so a quote of the same kind
        // can appear in the text.
        if (format[i] == '\\' && i + 1 < format.size()) {
            ++i;
        }
        out += format[i++];
    }
    if (i >= format.size()) {
        throw FormatError("Unterminated quoted text in format \"" + std::string(format) + "\"");
    }
    // Here i is on the closing quote, so the count covers both quotes: 'ab' consumes 4.
    return i - pos + 1;
}

}  // namespace

// The tick constants are 64-bit, so each product is too. Parts need not be in clock range: 90
// minutes carries into 1 hour 30 minutes, and negative parts subtract.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
             seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond) {}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromScaled(value, kTicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromScaled(value, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromScaled(value, kTicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromScaled(value, kTicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return FromScaled(value, kTicksPerDay);
}

std::string TimeSpan::ToString(std::string_view format) const {
    const bool negative = ticks_ < 0;
    // Magnitude as unsigned so the minimum value does not overflow.
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = mag / kTicksPerDay;
    const uint64_t hours = mag / kTicksPerHour % 24;
    const uint64_t minutes = mag / kTicksPerMinute % 60;
    const uint64_t seconds = mag / kTicksPerSecond % 60;
    // Ticks below a whole second, 0 to 9,999,999, hence the seven digits used for fractions below.
    const uint64_t fraction = mag % kTicksPerSecond;

    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (negative)
            out += '-';
        if (days != 0) {
            AppendPadded(out, days, 1);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction != 0) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        const bool longForm = format == "G";
        if (negative)
            out += '-';
        if (days != 0 || longForm) {
            AppendPadded(out, days, 1);
            out += ':';
        }
        AppendPadded(out, hours, longForm ? 2 : 1);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (longForm || fraction != 0) {
            std::string frac;
            AppendPadded(frac, fraction, 7);
            // The short form drops trailing zeros: 5,000,000 ticks become "5". The fraction is
            // nonzero here, so a digit always remains.
            if (!longForm) {
                frac.erase(frac.find_last_not_of('0') + 1);
            }
            out += '.';
            out += frac;
        }
        return out;
    }

    const auto bad = [&](const char* why) {
        return FormatError(std::string("Invalid time span format \"") + std::string(format) + "\": " + why);
    };
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        // This run length is the repeat count for specifiers; quotes, backslash and '%' replace it
        // with the characters they consume.
        int len = RepeatCount(format, i);
        switch (ch) {
            case 'h':
            case 'm':
            case 's': {
                if (len > 2)
                    throw bad("too many repeats");
                AppendPadded(out, ch == 'h' ? hours : ch == 'm' ? minutes : seconds, len);
                break;
            }
            case 'd':
                if (len > 8)
                    throw bad("too many repeats");
                AppendPadded(out, days, len);
                break;
            case 'f':
            case 'F': {
                if (len > 7)
                    throw bad("too many repeats");
                uint64_t scaled = fraction;
                // Keeps the leading len digits by truncation: 1,234,567 ticks under "fff" become
                // 123. Padding then restores leading zeros, so 500,000 ticks under "ff" give "05".
                for (int k = len; k < 7; ++k)
                    scaled /= 10;
                std::string digits;
                AppendPadded(digits, scaled, len);
                if (ch == 'F') {
                    const size_t last = digits.find_last_not_of('0');
                    // An all-zero fraction leaves no digits under 'F', but a separator written
                    // earlier in the pattern stays.
                    digits.erase(last == std::string::npos ? 0 : last + 1);
                }
                out += digits;
                break;
            }
            case '\'':
            case '"':
                len = static_cast<int>(AppendQuoted(out, format, i));
                break;
            case '\\':
                if (i + 1 >= format.size())
                    throw bad("trailing backslash");
                out += format[i + 1];
                len = 2;
                break;
            case '%':
                // "%h" formats one specifier as a pattern on its own.
                if (i + 1 >= format.size() || format[i + 1] == '%')
                    throw bad("bad '%'");
                // Skips only the '%'; the specifier after it is handled by the next pass.
                len = 1;
                break;
            default:
                // Separators also land here, so a colon has to be quoted or escaped, as in hh\:mm.
                throw bad("unescaped literal character");
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace engine
