/*
 * Pins the exact text that Format and FormatNumber produce and the input they refuse with
 * FormatError. The output tests pass ExpectAll a table whose strings are computed while the table
 * is being built, so an exception in one row ends that test before a single row is compared. The
 * rejection tests feed in malformed templates, unknown format letters and letters that do not suit
 * the argument's type.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

struct Case {
    std::string expected;
    std::string actual;
};

// EXPECT_EQ lets later rows run after a mismatch; rows count from 0, so "row 2" is the third
// entry.
void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, c.actual) << "row " << row;
        ++row;
    }
}

// Each row is what the platform's composite formatting prints for the same template and arguments.
TEST(FormatTest, CompositeItems) {
    // Width is a minimum counted in characters, not bytes: the two-byte \xC3\xA9 in {0,3} gets two
    // spaces, and abcdef is not cut. A negative width pads on the right. Text ignores a number
    // format such as N2, and a null C string prints as nothing.
    ExpectAll({
        {"1 and two", Format("{0} and {1}", 1, "two")},
        {"b a b", Format("{1} {0} {1}", "a", "b")},
        {"[   42]", Format("[{0,5}]", 42)},
        {"[42   ]", Format("[{0,-5}]", 42)},
        {"[ 3.50]", Format("[{0,5:0.00}]", 3.5)},
        {"[abcdef]", Format("[{0,3}]", "abcdef")},
        {"[  \xC3\xA9]", Format("[{0,3}]", "\xC3\xA9")},
        {"{7}", Format("{{{0}}}", 7)},
        {"{}", Format("{{}}")},
        {"5!", Format("{0 }{1}", 5, "!")},
        {"True False", Format("{0} {1}", true, false)},
        {"text", Format("{0:N2}", "text")},
        {"", Format("{0}", static_cast<const char*>(nullptr))},
        {"c", Format("{0}", 'c')},
        {"18446744073709551615", Format("{0}", std::numeric_limits<uint64_t>::max())},
        {"-9223372036854775808", Format("{0}", std::numeric_limits<int64_t>::min())},
        {"HTTP RESPONSE (1.5 s.): \nbody\n", Format("HTTP RESPONSE ({1:#.###} s.): \n{0}\n", "body", 1.5)},
        {"1,234,567", Format("{0:#,###0}", 1234567)},
        {"07:05", Format("{0:00}:{1:00}", 7, 5)},
        {"20240305", Format("{0:yyyyMMdd}", DateTime(2024, 3, 5))},
        {"01:02:03", Format("{0}", TimeSpan(1, 2, 3))},
    });
}

TEST(FormatTest, MalformedTemplatesThrow) {
    // Some rows are well formed and still fail: {1} has no matching argument, and Q is no known
    // number format. A space before the index is refused, although CompositeItems accepts one
    // after it.
    const char* bad[] = {"{0",   "{0}}",  "}",      "x } y", "{a}", "{}",    "{ 0}",
                         "{0,}", "{0,-}", "{0:x{}", "{-1}",  "{1}", "{0:Q}", "{0,5 x}"};
    for (const char* format : bad) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
    // Caught by hand because the message matters too: it has to quote the offending item.
    try {
        Format("{2}", 1);
        FAIL() << "index past the arguments was accepted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
    }
}

TEST(NumberFormatTest, IntegerStandardFormats) {
    // Hex output follows the width of the argument's type: -1 gives eight F as int and sixteen as
    // int64_t. The number after D counts digits without the sign, so -5 with D2 is -05. E pads its
    // exponent to three digits, G to two.
    ExpectAll({
        {"-1234", FormatNumber(-1234)},
        {"-1,234", FormatNumber(-1234LL, "N0")},
        {"FFFF", FormatNumber(static_cast<unsigned short>(65535), "X")},
        {"05", FormatNumber(5, "D2")},
        {"-05", FormatNumber(-5, "D2")},
        {"12345", FormatNumber(12345, "D2")},
        {"-2147483648", FormatNumber(std::numeric_limits<int32_t>::min(), "D")},
        {"FF", FormatNumber(255, "X")},
        {"ff", FormatNumber(255, "x")},
        {"000000ff", FormatNumber(255, "x8")},
        {"FFFFFFFF", FormatNumber(-1, "X")},
        {"80000000", FormatNumber(std::numeric_limits<int32_t>::min(), "X")},
        {"FFFFFFFFFFFFFFFF", FormatNumber(int64_t{-1}, "X")},
        {"1,234,567", FormatNumber(1234567, "N0")},
        {"1,234.00", FormatNumber(1234, "N")},
        {"5.00", FormatNumber(5, "F2")},
        {"-5.0", FormatNumber(-5, "F1")},
        {"1.23E+04", FormatNumber(12345, "G3")},
        {"1.234500E+004", FormatNumber(12345, "E")},
        {"7E+000", FormatNumber(7, "E0")},
        {"1,200.00 %", FormatNumber(12, "P")},
        {"\xC2\xA4"
         "1,234.00",
         FormatNumber(1234, "C")},
        {"(\xC2\xA4"
         "1,234)",
         FormatNumber(-1234, "C0")},
    });
}

TEST(NumberFormatTest, IntegerCustomFormats) {
    // A comma between digit places groups; one after the last digit place divides by 1000, so
    // 1234567 with "0," is 1234.567, rounded to 1235. A negative section drops the minus sign, but
    // an empty one falls back to the first section and keeps it.
    ExpectAll({
        {"1,234,567", FormatNumber(1234567, "#,###0")},
        {"-1,234,567", FormatNumber(-1234567, "#,###0")},
        {"0", FormatNumber(0, "#,###0")},
        {"999", FormatNumber(999, "#,###0")},
        {"1,000", FormatNumber(1000, "#,##0")},
        {"", FormatNumber(0, "#")},
        {"0042", FormatNumber(42, "0000")},
        {"12345", FormatNumber(12345, "00")},
        {"07", FormatNumber(7, "00")},
        {"1235", FormatNumber(1234567, "0,")},
        {"1", FormatNumber(1234567, "#,##0,,")},
        {"#5", FormatNumber(5, "'#'0")},
        {"#5", FormatNumber(5, "\\#0")},
        {"x5y", FormatNumber(5, "x0y")},
        {"neg", FormatNumber(-42, "pos;neg")},
        {"zero", FormatNumber(0, "pos;neg;zero")},
        {"(1,234)", FormatNumber(-1234, "#,0;(#,0);-")},
        {"-1234", FormatNumber(-1234, "0;;zero")},
        {"50%", FormatNumber(0.5, "0%")},
        {"1.2E+04", FormatNumber(12345, "0.0E+00")},
    });
}

TEST(NumberFormatTest, DoubleFormats) {
    // The default keeps 15 significant digits, which hides the error in 0.1 + 0.2, while R shows
    // it. Halves round away from zero. The section is settled after rounding: -0.001 with one
    // decimal becomes 0 and takes the zero section, not the negative one. NaN and the infinities
    // ignore the format.
    ExpectAll({
        {"0.3", FormatNumber(0.1 + 0.2)},
        {"0.30000000000000004", FormatNumber(0.1 + 0.2, "R")},
        {"-1.5", FormatNumber(-1.5)},
        {"0.333333333333333", FormatNumber(1.0 / 3)},
        {"1E+15", FormatNumber(1e15)},
        {"100000000000000", FormatNumber(1e14)},
        {"0.0001", FormatNumber(0.0001)},
        {"1E-05", FormatNumber(0.00001)},
        {"123456.789", FormatNumber(123456.789)},
        {"0", FormatNumber(0.0)},
        {"1.5", FormatNumber(1.5, "#.###")},
        {".25", FormatNumber(0.25, "#.###")},
        {"", FormatNumber(0.0, "#.###")},
        {"1234.568", FormatNumber(1234.56789, "#.###")},
        {"1.001", FormatNumber(1.0005, "#.###")},
        {"1.50", FormatNumber(1.5, "0.00")},
        {"0.00", FormatNumber(-0.001, "0.00")},
        {"0", FormatNumber(-0.4, "0")},
        {"1", FormatNumber(0.5, "0")},
        {"07", FormatNumber(7.0, "00")},
        {"-1,234.50", FormatNumber(-1234.5, "#,##0.00")},
        {"(1,234.5)", FormatNumber(-1234.5, "#,0.##;(#,0.##);zero")},
        {"zero", FormatNumber(0.0, "#,0.##;(#,0.##);zero")},
        {"zero", FormatNumber(0.001, "0.0;neg;zero")},
        {"zero", FormatNumber(-0.001, "0.0;neg;zero")},
        {"25.6%", FormatNumber(0.256, "0.0%")},
        {"1.23E+04", FormatNumber(12345.0, "0.00E+00")},
        {"1.2e-4", FormatNumber(0.00012, "0.0e0")},
        {"3.14", FormatNumber(3.14159, "F2")},
        {"3", FormatNumber(2.5, "F0")},
        {"-3", FormatNumber(-2.5, "F0")},
        {"0.1", FormatNumber(0.05, "F1")},
        {"1,234,568", FormatNumber(1234567.891, "N0")},
        {"-1,234.57", FormatNumber(-1234.567, "N2")},
        {"25.6 %", FormatNumber(0.256, "P1")},
        {"1.23E+004", FormatNumber(12345.678, "E2")},
        {"1.23E+04", FormatNumber(12345.678, "G3")},
        {"NaN", FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.00")},
        {"Infinity", FormatNumber(std::numeric_limits<double>::infinity())},
        {"-Infinity", FormatNumber(-std::numeric_limits<double>::infinity(), "N2")},
    });
}

TEST(NumberFormatTest, FloatUsesSevenSignificantDigits) {
    // A float must not be formatted as a plain double: 0.1f widened to double would show extra
    // digits under R. 16777216 has eight digits, one too many, so it turns scientific.
    ExpectAll({
        {"1.5", FormatNumber(1.5f)},
        {"0.1", FormatNumber(0.1f)},
        {"3.141593", FormatNumber(3.14159265f)},
        {"1.677722E+07", FormatNumber(16777216.0f)},
        {"1,234,567", FormatNumber(1234567.0f, "N0")},
        {"0.1", FormatNumber(0.1f, "R")},
        {"0.33", FormatNumber(1.0f / 3, "0.00")},
    });
}

TEST(NumberFormatTest, IntegerOnlyFormatsRejectFloatingPoint) {
    // D and X need an integer argument. F is valid for integers, but a precision of 100 is
    // refused.
    EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
    EXPECT_THROW(FormatNumber(1.5f, "X"), FormatError);
    EXPECT_THROW(FormatNumber(1, "Z"), FormatError);
    EXPECT_THROW(FormatNumber(1, "F100"), FormatError);
}

}  // namespace
}  // namespace engine
