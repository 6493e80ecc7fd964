/*
 * Checks character classification, conversion between UTF-8, UTF-16 and code points, and case
 * mapping on UTF-8 strings. Malformed input is expected to turn into U+FFFD instead of failing, so
 * the conversions can be called on unchecked text; IsValidUtf8 is the call that reports the
 * damage.
 */
#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

namespace engine::unicode {
namespace {

TEST(UnicodeTest, CharacterClasses) {
    // At most one flag is set per row. U+00B2 has none: it is a number but not a decimal digit, as
    // the OtherNumber check below confirms.
    const struct {
        char32_t c;
        bool letter, digit, space, punct, symbol;
    } cases[] = {
        {U'A', true, false, false, false, false},          {U'\u00E9', true, false, false, false, false},
        {U'\u00DF', true, false, false, false, false},     {U'\u4E2D', true, false, false, false, false},
        {U'7', false, true, false, false, false},          {U'\u0663', false, true, false, false, false},
        {U'\u00B2', false, false, false, false, false},    {U' ', false, false, true, false, false},
        {U'\t', false, false, true, false, false},         {U'\u00A0', false, false, true, false, false},
        {U'\u3000', false, false, true, false, false},     {U'\u2028', false, false, true, false, false},
        {U'!', false, false, false, true, false},          {U'#', false, false, false, true, false},
        {U'\u00A1', false, false, false, true, false},     {U'\u2019', false, false, false, true, false},
        {U'$', false, false, false, false, true},          {U'+', false, false, false, false, true},
        {U'\u20A9', false, false, false, false, true},     {U'^', false, false, false, false, true},
        {U'\U0001F600', false, false, false, false, true},
    };
    for (const auto& c : cases) {
        // As a plain integer the code point prints in hex; C++20 deletes stream output of
        // char32_t.
        const auto code = static_cast<uint32_t>(c.c);
        EXPECT_EQ(c.letter, IsLetter(c.c)) << std::hex << code;
        EXPECT_EQ(c.digit, IsDigit(c.c)) << std::hex << code;
        EXPECT_EQ(c.letter || c.digit, IsLetterOrDigit(c.c)) << std::hex << code;
        EXPECT_EQ(c.space, IsWhiteSpace(c.c)) << std::hex << code;
        EXPECT_EQ(c.punct, IsPunctuation(c.c)) << std::hex << code;
        EXPECT_EQ(c.symbol, IsSymbol(c.c)) << std::hex << code;
    }
    // An unassigned code point and one past the last valid value, 0x10FFFF, both get a category
    // instead of an error.
    EXPECT_EQ(Category::OtherNotAssigned, GetCategory(0x0378));
    EXPECT_EQ(Category::OtherNumber, GetCategory(U'\u00B2'));
    EXPECT_EQ(Category::Control, GetCategory(U'\n'));
    EXPECT_EQ(Category::Surrogate, GetCategory(0xD800));
    EXPECT_EQ(Category::OtherNotAssigned, GetCategory(0x110000));
    EXPECT_TRUE(IsControl(U'\x7F'));
    // U+0178 and U+00FF are a case pair that the usual offset of 32 does not connect.
    EXPECT_TRUE(IsUpper(U'\u0178'));
    EXPECT_TRUE(IsLower(U'\u00FF'));
}

TEST(UnicodeTest, Utf8Conversions) {
    EXPECT_EQ(U"Zo\u00EB#1", ToCodePoints("Zo\xC3\xAB#1"));
    // The literal is split because b is a hex digit and would be read as part of \xFF. Decoding
    // resumes right after the bad byte.
    EXPECT_EQ(U"a\uFFFDb", ToCodePoints("a\xFF"
                                        "b"));
    EXPECT_EQ(U"\uFFFD", ToCodePoints("\xE2\x82"));  // truncated sequence
    EXPECT_FALSE(IsValidUtf8("a\xC0\xAF"));          // overlong form
    EXPECT_TRUE(IsValidUtf8("\xE2\x82\xA9"));
    EXPECT_EQ("\xE2\x82\xA9\xF0\x9F\x98\x80", FromCodePoints(U"\u20A9\U0001F600"));
    EXPECT_EQ("\xEF\xBF\xBD", FromCodePoint(0xD800));
    // The emoji takes four bytes in UTF-8 but a surrogate pair in UTF-16, so 2 + 1 gives 3.
    EXPECT_EQ(3u, Utf16Length("\xF0\x9F\x98\x80"
                              "a"));
    EXPECT_EQ(u"\U0001F600a", ToUtf16("\xF0\x9F\x98\x80"
                                      "a"));
    EXPECT_EQ(
        "\xF0\x9F\x98\x80"
        "a",
        FromUtf16(u"\U0001F600a"));
    EXPECT_EQ("\xEF\xBF\xBDx", FromUtf16(std::u16string{char16_t(0xDC00), u'x'}));
}

TEST(UnicodeTest, CaseMappingIsOneToOne) {
    EXPECT_EQ("JOS\xC3\x89 \xC3\x91", ToUpper("jos\xC3\xA9 \xC3\xB1"));
    // The sharp s stays as it is; its full uppercase, SS, would be two characters for one.
    EXPECT_EQ(
        "STRA\xC3\x9F"
        "E",
        ToUpper("stra\xC3\x9F"
                "e"));
    EXPECT_EQ("\xC5\x93uvre", ToLower("\xC5\x92UVRE"));
}

}  // namespace
}  // namespace engine::unicode
