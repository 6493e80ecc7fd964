/*
 * Compares text helpers with tables of expected results: number formatting, cutting and chunking,
 * Base64, list copies and the regex filters for characters and nicknames. The strings hold UTF-8,
 * but lengths count characters, so an accented letter of two bytes counts once. Bad arguments
 * throw std::invalid_argument, while text without anything usable gives zero or an empty string.
 * The nickname filter is stricter than the character filter and also drops punctuation that the
 * other one keeps.
 */
#include "game/framework/utils/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/utils/RegexUtil.h"

namespace game {
namespace {

TEST(StringExtensionsTest, NumberTexts) {
    EXPECT_EQ(StringExtensions::AsString(-1234), "-1234");
    EXPECT_EQ(StringExtensions::AsString(0), "0");
    EXPECT_EQ(StringExtensions::AsString(2147483647), "2147483647");
    EXPECT_EQ(StringExtensions::AsString(1.5), "1.5");
    EXPECT_EQ(StringExtensions::AsString(-0.25f), "-0.25");
    EXPECT_EQ(StringExtensions::AsString(0.1f),
              "0.1");  // 7 significant digits, not the float's full expansion
    EXPECT_EQ(StringExtensions::AsCommaString(1234567), "1,234,567");
    EXPECT_EQ(StringExtensions::AsCommaString(0), "0");
    EXPECT_EQ(StringExtensions::AsCommaString(-1000), "-1,000");
    // Rounding comes before grouping: 999.6 becomes 1000 and only then gets its comma, while 0.2
    // becomes 0.
    EXPECT_EQ(StringExtensions::AsCommaString(999.6f), "1,000");
    EXPECT_EQ(StringExtensions::AsCommaString(0.2f), "0");
}

TEST(StringExtensionsTest, ExtractFirstDigit) {
    // The whole first run of digits is read, not a single digit, and a minus sign before it is
    // ignored. 2147483648 is one too large for an int and gives 0, without going on to the 1 that
    // follows.
    const std::vector<std::pair<std::string, int>> cases = {
        {"level 12 of 30", 12},      {"no digits", 0},     {"", 0},   {"007", 7},
        {"x2147483647", 2147483647}, {"x2147483648 1", 0}, {"-5", 5}, {"a1b2", 1},
        {"\u0663 then 4", 0},  // Arabic-Indic three first
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtensions::ExtractFirstDigit(text), expected) << text;
    }
}

TEST(StringExtensionsTest, TruncateCountsCharactersNotBytes) {
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 3), "abc");
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 6), "abcdef");
    // A limit beyond the end is no error and returns the whole text.
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 60), "abcdef");
    EXPECT_EQ(StringExtensions::Truncate("", 0), "");
    EXPECT_EQ(StringExtensions::Truncate("abc", 0), "");
    // The first letter takes two bytes, so cutting after two bytes would lose the "o".
    EXPECT_EQ(StringExtensions::Truncate("ÑoñoÑ", 2), "Ño");
    EXPECT_THROW(StringExtensions::Truncate("abc", -1), std::invalid_argument);
}

TEST(StringExtensionsTest, ChunksUpto) {
    // Ten characters in fours leave a last chunk of two.
    EXPECT_EQ(StringExtensions::ChunksUpto("0123456789", 4),
              (std::vector<std::string>{"0123", "4567", "89"}));
    EXPECT_EQ(StringExtensions::ChunksUpto("abcd", 4), (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(StringExtensions::ChunksUpto("abc", 1), (std::vector<std::string>{"a", "b", "c"}));
    // Empty text gives no chunks at all, not one empty chunk.
    EXPECT_TRUE(StringExtensions::ChunksUpto("", 3).empty());
    EXPECT_EQ(StringExtensions::ChunksUpto("äöü", 2), (std::vector<std::string>{"äö", "ü"}));
    // A chunk size of 0 could never get through the text, so it is refused.
    EXPECT_THROW(StringExtensions::ChunksUpto("abc", 0), std::invalid_argument);
}

TEST(StringExtensionsTest, Base64RoundTripsUtf8AndRejectsNonBase64) {
    EXPECT_EQ(StringExtensions::EncodeToBase64("hello"), "aGVsbG8=");
    EXPECT_EQ(StringExtensions::EncodeToBase64(""), "");
    // The accented letter is the two bytes C3 A9, so the name has five bytes and encodes to eight
    // characters with one pad.
    EXPECT_EQ(StringExtensions::EncodeToBase64("José"), "Sm9zw6k=");
    EXPECT_EQ(StringExtensions::DecodeFromBase64("Sm9zw6k="), "José");
    // Valid Base64 whose bytes are not UTF-8 does not throw: the bad byte becomes the replacement
    // character U+FFFD.
    EXPECT_EQ(StringExtensions::DecodeFromBase64("/w=="), "\xEF\xBF\xBD");  // byte 0xFF is no UTF-8
    EXPECT_THROW(StringExtensions::DecodeFromBase64("not base64!"), std::invalid_argument);
    // Three characters are not a multiple of four, and missing padding is not made up for.
    EXPECT_THROW(StringExtensions::DecodeFromBase64("abc"), std::invalid_argument);
}

struct Item {
    int value = 0;
    int clones = 0;
    // Counts one generation up, so the test can tell a call to Clone from an ordinary copy, which
    // would leave the count at 0.
    Item Clone() const { return Item{value, clones + 1}; }
};

TEST(StringExtensionsTest, ListCopies) {
    const std::vector<Item> items = {{1, 0}, {2, 0}};
    const auto deep = StringExtensions::Clone(items);
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_EQ(deep[0].value, 1);
    EXPECT_EQ(deep[1].value, 2);
    EXPECT_EQ(deep[0].clones, 1);  // made by the item's own Clone

    std::vector<int> list = {3, 1, 2};
    // The spare room makes the difference visible: the copy must have capacity for its three
    // elements only.
    list.reserve(100);
    const auto soft = StringExtensions::SoftClone(list);
    EXPECT_EQ(soft, list);
    EXPECT_EQ(soft.capacity(), 3u);
}

TEST(RegexUtilTest, AvailableCharactersKeepExactlyTheAllowedSet) {
    const std::string allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 !$%&'()+,-./:;=?\\_~@`"
        "¡ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜßàáâãäçèéêëìíîïñòóôõöùúûüÿŸčĞğİıŒœŞş₩"
        "₽";
    // Contains no character to be removed and no double space, so the text has to come back
    // unchanged.
    EXPECT_EQ(RegexUtil::GetAvailableCharacters(allowed), allowed);
    const std::vector<std::string> refused = {"\"", "#", "*", "<", ">",  "[",      "]",
                                              "^",  "{", "|", "}", "\t", "\n",     "Å",
                                              "Æ",  "Ø", "Č", "Ý", "😀",  "\u00A0", "\u2014"};
    // Some refused letters are close to allowed ones: the capital Č is dropped although the small
    // č is kept.
    for (const auto& c : refused) {
        EXPECT_EQ(RegexUtil::GetAvailableCharacters("a" + c + "b"), "ab") << c;
    }
}

TEST(RegexUtilTest, AvailableCharactersStages) {
    // This filter does not trim: "Bob . " keeps both its full stop and the space at the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\u2018hi\u2019", "'hi'"},      // curly apostrophes straightened and kept
        {"a  b   c", "a b c"},           // runs of spaces become one
        {"a \t b", "a b"},               // the tab goes first, then the spaces meet
        {"x<b>bold</b>y", "xbbold/by"},  // angle brackets are refused before tags are looked for
        {"Bob . ", "Bob . "},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(RegexUtil::GetAvailableCharacters(input), expected) << input;
    }
}

TEST(RegexUtilTest, PatternsMatchAsDescribed) {
    // Removes lower-case tags and a comment that fits on one line. The comment with a line break
    // and the upper-case tag stay, and the two spaces around the removed comment now stand side by
    // side.
    EXPECT_EQ(RegexUtil::Replace("say <b>hi</b> <!-- note\n --> <!-- x --> <B>", RegexUtil::RemoveTags, ""),
              "say hi <!-- note\n -->  <B>");
    EXPECT_EQ(RegexUtil::Replace("<font color=red>x</font>", RegexUtil::RemoveTags, ""), "x");
    // A run of white space becomes one replacement, and the no-break space, U+0085 and the
    // vertical tab count as white space too.
    EXPECT_EQ(RegexUtil::Replace("a\u00A0\u00A0b\u0085\u000Bc", RegexUtil::DoubleString, "_"), "a_b_c");
    // The pattern matches what is to be taken out: the hyphen, the space and the accented letter
    // go, while plain letters and digits stay.
    EXPECT_EQ(RegexUtil::Replace("a-b ä9", RegexUtil::ASCII, ""), "ab9");

    // The refused addresses are in capitals, lack a dot in the domain, have a dot right before the
    // at sign or a hyphen right after it, or have nothing in front of it.
    const std::vector<std::pair<std::string, bool>> emails = {
        {"john.doe@example.com", true},
        {"a+b#c@sub.example-site.org", true},
        {"x@y.z", true},
        {"John@example.com", true},  // no anchors: "ohn@" inside matches, as on the platform
        {"JOHN@EXAMPLE.COM", false},
        {"john@example", false},
        {"john.@example.com", false},
        {"john@-example.com", false},
        {"@example.com", false},
        {"", false},
    };
    for (const auto& [text, expected] : emails) {
        EXPECT_EQ(RegexUtil::IsMatch(text, RegexUtil::IsEmail), expected) << text;
    }
    // A pattern that cannot be compiled is reported with the same exception type as other bad
    // arguments.
    EXPECT_THROW(RegexUtil::IsMatch("x", "("), std::invalid_argument);
}

TEST(NicknameFilterTest, TableOfNames) {
    // In the first row the curly quotes and the apostrophe go and the two spaces become one. The
    // angle brackets and the slash are dropped as single characters, so the letters of the tags
    // remain: "bProb".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\u201CAna\u2019s  <b>Pro</b>\u201D", "Anas bProb"},
        {" ", ""},
        {"José Ñ", "José Ñ"},
        {"Zoë#1", "Zoë1"},
        {"Bob . ", "Bob "},  // the full stop goes, then only the last of the two spaces that meet
        {"", ""},
        {"¡Hola! ₩500 ₽", "¡Hola ₩500 ₽"},
        {"a@b.c_d-e", "abcde"},
        {"Ülkü 😀 Şeker", "Ülkü Şeker"},
        {"<i>x</i>", "ixi"},
        {"Tab\tName\nLine", "TabNameLine"},
        {"İstanbul ığ", "İstanbul ığ"},
        {"\"quoted\" [x] {y} |z| ^*", "quoted x y z "},
        {"Åse Øystein", "se ystein"},
        {"...", ""},
        {". .", ""},  // one space left is no name
    };
    for (const auto& [input, expected] : cases) {
        // A single space at the end is kept when there is other text, as in "quoted x y z ", but a
        // name of one space alone becomes empty.
        EXPECT_EQ(StringExtensions::RemoveUnsupportedCharacters(input), expected) << input;
    }
}

}  // namespace
}  // namespace game
