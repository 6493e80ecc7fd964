/*
 * Pins down the text that FormatNumber gives for a number and a culture tag: grouping, decimal
 * separator, rounding, and the fallback for tags it cannot use. Integers and fractions share one
 * call, whose optional last argument limits the fraction digits.
 */
#include "engine/locale/CultureNumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::CultureNumberFormat;

TEST(CultureNumberFormatTest, IntegersUseTheCulturesGroupSeparator) {
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234567, "de"), "1.234.567");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234567, "en"), "1,234,567");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(-1234567, "de"), "-1.234.567");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(999, "de"), "999");
    // French groups with U+202F, a narrow no-break space, so an ordinary space would not match.
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234567, "fr"), "1\u202f234\u202f567");
    // The minimum has no positive int64_t counterpart and the unsigned maximum below exceeds
    // int64_t, so neither survives a negation or a signed cast.
    EXPECT_EQ(CultureNumberFormat::FormatNumber(std::numeric_limits<int64_t>::min(), "en"),
              "-9,223,372,036,854,775,808");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(std::numeric_limits<uint64_t>::max(), "de"),
              "18.446.744.073.709.551.615");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(static_cast<short>(-5), "en"), "-5");
}

TEST(CultureNumberFormatTest, FractionsUseTheCulturesDecimalSeparator) {
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234.5, "de"), "1.234,5");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234.5678, "en", 2), "1,234.57");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(2.0, "en"), "2");
    // Rounding half up and half to even both give 2 here, so this does not tell the two apart.
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1.5, "de", 0), "2");
}

TEST(CultureNumberFormatTest, RegionalTagsAndUnknownCultures) {
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234.5, "pt-BR"), "1.234,5");
    // The region counts: de-CH swaps the point and comma of de for an apostrophe and a point.
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234.5, "de-CH"), "1’234.5");
    // A malformed tag falls back to the root locale, not to a crash or an empty text.
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234567, "!!"), "1,234,567");
    EXPECT_EQ(CultureNumberFormat::FormatNumber(1234567, ""), "1,234,567");
}

}  // namespace
