/*
 * Formats integers and floating-point numbers under standard specifiers such as "N2" and custom
 * patterns such as "#,##0.00". The public overloads pack their argument into a Value, and Format
 * decides which kind of format string it was given. D, X and R on integers work from the Value
 * directly; otherwise a finite value becomes a Number, a decimal digit string with a scale, which
 * is rounded as the format asks and then laid out by an Append function or by FormatCustom.
 * Rounding must come before the sign is written, because a value that rounds to zero loses its
 * minus.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/FormatError.h"

namespace engine {

namespace {

// Significant digits taken from a real by default. They hide binary noise: 0.1 + 0.2 is
// 0.30000000000000004 at 17 digits but 0.3 at 15.
constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;

// Decimal digits without trailing zeros; the value is 0.d1d2d3... * 10^scale.
struct Number {
    // 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1. Zero is the empty string with
    // scale 0 and no sign.
    std::string digits;
    int scale = 0;
    bool negative = false;

    // Past the last digit this gives '\0', which the layout code reads as "no digits left" and
    // replaces with '0' where a place must be filled.
    char At(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '\0'; }
    bool IsZero() const { return digits.empty(); }
};

enum class Source { Integer, Double, Float };

// The input before any decimal conversion. The source says which fields count: negative, magnitude
// and bits for integers, real alone for floating point, where the sign stays inside the value.
struct Value {
    Source source = Source::Integer;
    bool negative = false;
    uint64_t magnitude = 0;  // integers
    uint64_t bits = 0;       // integers: two's complement of the source width, for X
    int width = 32;          // integers: bit width
    double real = 0;         // floating point
};

// The scale is counted from the front of the digits, so cutting zeros at the end leaves it valid:
// 1200 becomes "12" with scale 4. Only an all-zero string needs its scale reset.
void TrimTrailingZeros(Number& n) {
    size_t end = n.digits.find_last_not_of('0');
    n.digits.erase(end == std::string::npos ? 0 : end + 1);
    if (n.digits.empty()) {
        n.scale = 0;
    }
}

Number FromInteger(uint64_t magnitude, bool negative) {
    Number n;
    if (magnitude != 0) {
        // An integer's scale is its full digit count, so it must be taken before the zeros are
        // trimmed.
        n.digits = std::to_string(magnitude);
        n.scale = static_cast<int>(n.digits.size());
        n.negative = negative;
        TrimTrailingZeros(n);
    }
    return n;
}

// The value rounded to `significant` digits, as the platform does before applying a pattern.
Number FromReal(double value, int significant) {
    Number n;
    // Negative zero also compares equal to 0, so it leaves here without a sign.
    if (value == 0) {
        return n;
    }
    char buf[64];
    // Scientific output puts the digits and the exponent in fixed places: 0.05 prints as
    // 5.000...e-02.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    for (const char* p = buf; *p != '\0' && *p != 'e'; ++p) {
        if (*p != '.')
            n.digits += *p;
    }
    const char* e = std::strchr(buf, 'e');
    // The text has one digit before its point while Number has none, hence the extra 1: exponent
    // -2 gives scale -1.
    n.scale = std::atoi(e + 1) + 1;
    n.negative = value < 0;
    TrimTrailingZeros(n);
    return n;
}

// The shortest digits that read back as the same value.
Number FromRealShortest(double value, bool asFloat) {
    Number n;
    if (value == 0) {
        return n;
    }
    char buf[64];
    // The cast back to float matters: the shortest text for 0.1f is 0.1, but the same value
    // searched as a double needs many more digits. to_chars writes no terminator, so one is added
    // before the string functions below read the buffer.
    const auto res =
        asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(value)),
                                std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    *res.ptr = '\0';
    for (const char* p = buf; *p != '\0' && *p != 'e'; ++p) {
        if (*p != '.')
            n.digits += *p;
    }
    n.scale = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    n.negative = value < 0;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `pos` digits, rounding half up on the decimal digits; a result of zero loses its sign.
void RoundNumber(Number& n, int pos) {
    const int len = static_cast<int>(n.digits.size());
    int i = 0;
    while (i < pos && i < len)
        ++i;
    if (i == pos && i < len && n.digits[i] >= '5') {
        // A carry drops each trailing 9 instead of turning it into 0, as trailing zeros are not
        // stored. 996 kept to two digits drops both nines.
        while (i > 0 && n.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // The carry ran past the first digit, so the number gains a place: 996 becomes "1"
            // with scale 4, which is 1000.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros, as in 1004 kept to three digits; removing them keeps the rule
        // that digits never end in '0'.
        while (i > 0 && n.digits[i - 1] == '0')
            --i;
    }
    n.digits.resize(i);
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

// The minimum digit count pads with zeros after the sign, so 5 with a minimum of 3 and a plus sign
// gives "E+005".
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(minDigits - digits.size(), '0');
    }
    out += digits;
}

void AppendGrouped(std::string& out, const std::string& integerPart) {
    const size_t len = integerPart.size();
    for (size_t i = 0; i < len; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234567"
        // that is before the 2 and before the 5.
        if (i != 0 && (len - i) % 3 == 0)
            out += ',';
        out += integerPart[i];
    }
}

// Expects a number already rounded to the decimals wanted, and leaves the sign to the caller.
void AppendFixed(std::string& out, const Number& n, int decimals, bool group) {
    int d = 0;
    int digPos = n.scale;
    std::string integerPart;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) {
            const char c = n.At(d);
            // Places beyond the stored digits are real zeros: "12" with scale 4 must print as
            // 1200.
            integerPart += c != '\0' ? (++d, c) : '0';
        }
    } else {
        integerPart = "0";
    }
    if (group) {
        AppendGrouped(out, integerPart);
    } else {
        out += integerPart;
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit. 0.05 has scale -1,
        // so one zero is written before the 5. The minimum keeps these zeros within the decimals
        // asked for.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(zeros, '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            const char c = n.At(d);
            out += c != '\0' ? (++d, c) : '0';
        }
    }
}

// The digit count includes the one before the point. 1234.5 rounded to three digits is "123" with
// scale 4 and prints as 1.23E+003.
void AppendScientific(std::string& out, const Number& n, int digits, char expChar) {
    int d = 0;
    const char first = n.At(d);
    out += first != '\0' ? (++d, first) : '0';
    if (digits != 1)
        out += '.';
    while (--digits > 0) {
        const char c = n.At(d);
        out += c != '\0' ? (++d, c) : '0';
    }
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, expChar, 3, true);
}

// Plain notation is used while the scale lies between -3 and maxDigits: 0.0001 has scale -3 and
// stays plain, while 0.00001 has scale -4 and prints as 1E-05.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        // Scientific form reuses the plain layout below with one integer digit; the true scale is
        // still in n for the exponent.
        digPos = 1;
        scientific = true;
    }
    int d = 0;
    if (digPos > 0) {
        do {
            const char c = n.At(d);
            out += c != '\0' ? (++d, c) : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (n.At(d) != '\0' || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (n.At(d) != '\0')
            out += n.At(d++);
    }
    if (scientific)
        AppendExponent(out, n.scale - 1, expChar, 2, true);
}

std::string IntegerDecimal(const Value& v, int precision) {
    std::string digits = std::to_string(v.magnitude);
    // The precision is a minimum digit count that leaves out the sign: D5 turns -42 into "-00042".
    if (precision > static_cast<int>(digits.size())) {
        digits.insert(0, precision - digits.size(), '0');
    }
    return v.negative ? "-" + digits : digits;
}

std::string IntegerHex(const Value& v, int precision, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    uint64_t bits = v.bits;
    std::string out;
    // Testing at the end of the loop makes zero produce one digit instead of an empty string.
    do {
        out.insert(out.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (precision > static_cast<int>(out.size())) {
        out.insert(0, precision - out.size(), '0');
    }
    return out;
}

// Section offset in a ';'-separated custom pattern; an absent or empty section means the first.
size_t FindSection(std::string_view format, int section) {
    if (section == 0)
        return 0;
    size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size())
                    ++src;
                break;
            case ';':
                if (--section != 0)
                    break;
                if (src < format.size() && format[src] != ';')
                    return src;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Takes the number by value because scaling and rounding change it. The first pass over the
// section gathers the placeholder layout, and the second writes the text.
std::string FormatCustom(Number n, std::string_view format) {
    const auto at = [&](size_t i) { return i < format.size() ? format[i] : '\0'; };
    size_t section = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos, thousandCount;
    bool thousandSeps, scientific;
    // Runs a second time only when rounding gives zero and the pattern has another section for
    // zero; by then the number is zero, so the scale is not adjusted twice.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scaleAdjust = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scientific = false;
        size_t src = section;
        char ch;
        while ((ch = at(src++)) != '\0' && ch != ';') {
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // These two are placeholder indexes for now: the first '0', and the place just
                    // after the last '0'.
                    if (firstDigit == 0x7FFFFFFF)
                        firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0)
                        decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        // Commas at the same digit position are counted together, since each may
                        // divide by a thousand. A comma followed by a later one at another
                        // position has digits after it, so it asks for grouping.
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (at(src) != '\0' && at(src++) != ch) {
                    }
                    break;
                case '\\':
                    if (at(src) != '\0')
                        ++src;
                    break;
                case 'E':
                case 'e':
                    // An E starts an exponent only when a zero follows, with or without a sign;
                    // otherwise it is literal text.
                    if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                        while (at(++src) == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            // A comma right before the decimal point scales, others group. With "0,", 1234567
            // drops from scale 7 to 4 and rounds to 1235.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
            } else {
                thousandSeps = true;
            }
        }
        if (!n.IsZero()) {
            n.scale += scaleAdjust;
            // Scientific patterns keep one digit for each placeholder; others keep the integer
            // digits plus the placeholders after the point.
            RoundNumber(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.IsZero()) {
                // With "0.00;(0.00);nil", -0.001 starts in the negative section, rounds to zero
                // and must be laid out again as "nil".
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here on, places are counted from the decimal point, with units at 1 and the first
    // decimal at 0. For "#,##0.00" firstDigit becomes 1 and lastDigit -2, the range in which zeros
    // are forced.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place about to be written. adjust is the number of digits without an
        // integer placeholder when positive, or of leading placeholders without a digit when
        // negative.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    std::vector<int> sepPositions;
    if (thousandSeps) {
        // Separators depend on the digits really written, so spare '#' places are left out while
        // forced zeros count: "0,000" shows 7 as 0,007.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int group = 3; numDigits > group; group += 3)
            sepPositions.push_back(group);
    }
    int sepIndex = static_cast<int>(sepPositions.size()) - 1;

    std::string out;
    // A separate negative section shows the sign in its own way, so "0;(0)" gives (5) for -5 with
    // no minus.
    if (n.negative && section == 0)
        out += '-';

    int d = 0;
    const auto nextDigit = [&]() -> char {
        const char c = n.At(d);
        if (c != '\0')
            ++d;
        return c;
    };
    const auto maybeSeparator = [&]() {
        // Called after a digit is written but before digPos moves, so digPos - 1 is the number of
        // integer digits still to come.
        if (thousandSeps && digPos > 1 && sepIndex >= 0 && sepPositions[sepIndex] == digPos - 1) {
            out += ',';
            --sepIndex;
        }
    };

    bool decimalWritten = false;
    size_t src = section;
    char ch;
    while ((ch = at(src++)) != '\0' && ch != ';') {
        // The point is included for patterns with no integer placeholder: ".00" must write the 12
        // of 12.5 before its point. With "00-00", 12345 gives 123-45.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go where the first placeholder is.
            while (adjust > 0) {
                const char c = nextDigit();
                out += c != '\0' ? c : '0';
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                // This place lies before the first stored digit, so it is a forced zero or
                // nothing. For 0.05 under "0.00" it supplies the first two zeros.
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = nextDigit();
                    // The stored digits have run out; zeros continue up to the last '0'
                    // placeholder, and a '#' after that writes nothing.
                    if (c == '\0')
                        c = digPos > lastDigit ? '0' : '\0';
                }
                if (c != '\0') {
                    out += c;
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten)
                    break;
                // The point needs a forced decimal or a remaining digit after it, so "0.##" shows
                // 3 as "3" and 3.5 as "3.5".
                if (lastDigit < 0 || (decimalPos < digitCount && n.At(d) != '\0')) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (at(src) != '\0' && at(src) != ch)
                    out += format[src++];
                if (at(src) == ch)
                    ++src;
                break;
            case '\\':
                if (at(src) != '\0')
                    out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (at(src) == '0') {
                        ++minDigits;
                    } else if (at(src) == '+' && at(src + 1) == '0') {
                        positiveSign = true;
                    } else if (at(src) == '-' && at(src + 1) == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    // The pre-increment steps over a sign or over the zero already counted, so
                    // "E0" and "E+0" both give a minimum of one digit.
                    while (at(++src) == '0')
                        ++minDigits;
                    if (minDigits > 10)
                        minDigits = 10;
                    // The exponent makes up for the integer placeholders: 1234.5 under "0.00E+00"
                    // has scale 4 and one such place, giving 1.23E+03.
                    const int exp = n.IsZero() ? 0 : n.scale - decimalPos;
                    AppendExponent(out, exp, ch, minDigits, positiveSign);
                    // Only the first exponent is expanded; a later one is copied as text.
                    scientific = false;
                } else {
                    out += ch;
                    if (at(src) == '+' || at(src) == '-')
                        out += format[src++];
                    while (at(src) == '0')
                        out += format[src++];
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    return out;
}

std::string Format(const Value& v, std::string_view format) {
    // Returned before the format is read, so with NaN or an infinity even an unknown specifier
    // does not throw.
    if (v.source != Source::Integer && !std::isfinite(v.real)) {
        return std::isnan(v.real) ? "NaN" : v.real < 0 ? "-Infinity" : "Infinity";
    }
    const int defaultDigits = v.source == Source::Double ? kDoublePrecision : kFloatPrecision;
    const auto number = [&](int significant) {
        return v.source == Source::Integer ? FromInteger(v.magnitude, v.negative)
                                           : FromReal(v.real, significant);
    };

    // A letter with an optional precision is a standard format; anything else is a custom pattern.
    char letter = 'G';
    int precision = -1;
    bool standard = format.empty();
    if (!format.empty() &&
        ((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z'))) {
        size_t i = 1;
        int p = -1;
        // At most nine digits are read, which fits an int. Unless the whole string is used up, it
        // is a custom pattern.
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && i < 10) {
            p = (p < 0 ? 0 : p * 10) + (format[i] - '0');
            ++i;
        }
        if (i == format.size()) {
            standard = true;
            letter = format[0];
            precision = p;
            if (precision > 99) {
                throw FormatError("Precision of format \"" + std::string(format) + "\" is above 99");
            }
        }
    }
    if (!standard) {
        return FormatCustom(number(defaultDigits), format);
    }

    const bool isInteger = v.source == Source::Integer;
    // Clearing this bit maps an ASCII letter to upper case for the switch; the original letter
    // still sets the case of hex digits and of the exponent mark.
    const char upper = static_cast<char>(letter & ~0x20);
    std::string out;
    switch (upper) {
        case 'D':
            if (!isInteger)
                break;
            return IntegerDecimal(v, precision);
        case 'X':
            if (!isInteger)
                break;
            return IntegerHex(v, precision, letter == 'X');
        case 'F':
        case 'N': {
            Number n = number(defaultDigits);
            const int decimals = precision >= 0 ? precision : 2;
            // The scale counts the integer digits, so adding the decimals gives the total to keep:
            // 1234.567 under N2 keeps 4 + 2 digits and prints 1,234.57.
            RoundNumber(n, n.scale + decimals);
            if (n.negative)
                out += '-';
            AppendFixed(out, n, decimals, upper == 'N');
            return out;
        }
        case 'E': {
            const int decimals = precision >= 0 ? precision : 6;
            // Extra digits are fetched only when the precision asks for more than the default
            // number holds.
            const int significant =
                v.source == Source::Double ? (decimals > 14 ? 17 : 15) : (decimals > 6 ? 9 : kFloatPrecision);
            Number n = number(significant);
            RoundNumber(n, decimals + 1);
            if (n.negative)
                out += '-';
            AppendScientific(out, n, decimals + 1, letter);
            return out;
        }
        case 'G': {
            int maxDigits = precision;
            Number n;
            if (isInteger) {
                n = number(0);
                if (maxDigits < 1)
                    maxDigits = 20;
            } else {
                const int limit = v.source == Source::Double ? kDoublePrecision : kFloatPrecision;
                const int wide = v.source == Source::Double ? 17 : 9;
                if (maxDigits < 1)
                    maxDigits = limit;
                n = number(maxDigits > limit ? wide : limit);
            }
            // With G3, 12345 is cut to "123" but keeps scale 5, which exceeds 3, so it prints as
            // 1.23E+04.
            RoundNumber(n, maxDigits);
            if (n.negative)
                out += '-';
            AppendGeneral(out, n, maxDigits, letter == 'g' ? 'e' : 'E');
            return out;
        }
        case 'R': {
            if (isInteger)
                return IntegerDecimal(v, 0);
            Number n = FromRealShortest(v.real, v.source == Source::Float);
            const int limit = v.source == Source::Double ? kDoublePrecision : kFloatPrecision;
            if (n.negative)
                out += '-';
            // Raising the limit to the digit count keeps 1234567890123456 plain, although its 16
            // digits exceed the default of 15.
            AppendGeneral(out, n, std::max(limit, static_cast<int>(n.digits.size())),
                          letter == 'r' ? 'e' : 'E');
            return out;
        }
        case 'P': {
            Number n = number(defaultDigits);
            if (!n.IsZero())
                n.scale += 2;
            const int decimals = precision >= 0 ? precision : 2;
            RoundNumber(n, n.scale + decimals);
            if (n.negative)
                out += '-';
            AppendFixed(out, n, decimals, true);
            out += " %";
            return out;
        }
        case 'C': {
            Number n = number(defaultDigits);
            const int decimals = precision >= 0 ? precision : 2;
            RoundNumber(n, n.scale + decimals);
            std::string body = "\xC2\xA4";  // the invariant currency sign
            AppendFixed(body, n, decimals, true);
            // Negative amounts use parentheses in place of a minus, so -5 gives (¤5.00).
            return n.negative ? "(" + body + ")" : body;
        }
        default:
            throw FormatError("Format specifier \"" + std::string(format) +
                              "\" is not a known standard format");
    }
    throw FormatError("Format specifier \"" + std::string(format) + "\" applies to integers only");
}

Value SignedValue(int64_t value, int width) {
    Value v;
    v.negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    v.magnitude = v.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    v.bits = static_cast<uint64_t>(value);
    // Sign extension has filled the upper half; without the mask a 32-bit -1 would print sixteen F
    // digits instead of eight.
    if (width == 32)
        v.bits &= 0xFFFFFFFFULL;
    v.width = width;
    return v;
}

Value UnsignedValue(uint64_t value, int width) {
    Value v;
    v.magnitude = value;
    v.bits = value;
    v.width = width;
    return v;
}

Value RealValue(double value, Source source) {
    Value v;
    v.source = source;
    v.real = value;
    return v;
}

}  // namespace

std::string FormatNumber(int32_t value, std::string_view format) {
    return Format(SignedValue(value, 32), format);
}
std::string FormatNumber(int64_t value, std::string_view format) {
    return Format(SignedValue(value, 64), format);
}
std::string FormatNumber(uint32_t value, std::string_view format) {
    return Format(UnsignedValue(value, 32), format);
}
std::string FormatNumber(uint64_t value, std::string_view format) {
    return Format(UnsignedValue(value, 64), format);
}
std::string FormatNumber(double value, std::string_view format) {
    return Format(RealValue(value, Source::Double), format);
}
// Widening to double is exact, but the Float source is needed to keep seven digits, so 0.1f prints
// as 0.1 and not 0.100000001490116.
std::string FormatNumber(float value, std::string_view format) {
    return Format(RealValue(value, Source::Float), format);
}

}  // namespace engine
