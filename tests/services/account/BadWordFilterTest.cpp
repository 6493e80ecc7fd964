/*
 * Checks names against lists given as JSON text, with a default section and one for a language.
 * The table of cases covers each kind of list, and the later tests look at the generated pattern
 * and at how a name is split into words.
 */
#include "game/services/account/BadWordFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::BadWordFilter;

// The pattern "([" does not compile. It must be skipped without failing the load or losing the
// pattern after it, which the rejected name "xxx" shows.
const char* kLists = R"({
  "dflt": {"whitelist": ["scatter"], "justWord": ["cat"], "wholeSentence": ["stupid"], "regex": ["adm[i1]n", "([", "^x+$"]},
  "tr": {"justWord": ["kedi"]}
})";

struct Case {
    const char* name;
    const char* language;
    bool valid;
};

TEST(BadWordFilterTest, ChecksNamesAgainstTheLanguageAndTheDefaultSections) {
    BadWordFilter filter;
    ASSERT_TRUE(filter.InitFromText(kLists));
    // Single words match from the start of each part, so "cats" and "my cat" fail but "scat"
    // passes. Separators do not hide a sentence word, as "stu.pid one" shows. A whitelisted word
    // clears the whole name: "scatter cat" passes despite "cat". "Kedi" is refused only under
    // "tr".
    const std::vector<Case> cases = {
        {"kat", "en", false},         {"ca7", "en", false},         {"cats", "en", false},
        {"scat", "en", true},         {"my cat", "en", false},      {"CAT", "en", false},
        {"stu.pid one", "en", false}, {"s-t-u-p-i-d", "en", false}, {"adm1n", "en", false},
        {"scatter cat", "en", true},  {"xxx", "en", false},         {"Kedi", "tr", false},
        {"Kedi", "en", true},         {"KEDİ", "tr", false},        {"Robin", "en", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filter.IsWordValid(c.name, c.language), c.valid) << c.name << " " << c.language;
    }
}

TEST(BadWordFilterTest, NoListsAcceptEverythingAndLookAlikesAreAnchoredAtTheStart) {
    BadWordFilter empty;
    EXPECT_TRUE(empty.IsWordValid("stupid", "en"));
    EXPECT_FALSE(empty.InitFromText("not json"));
    EXPECT_TRUE(empty.IsWordValid("stupid", "en"));
    // The space is dropped and each letter becomes a class of its look-alikes, while "x" and "+"
    // below pass through unchanged.
    EXPECT_EQ(BadWordFilter::ReplaceWithRegexFakeLetters("c at"), "^(?:[c (]|[k])[a @][t 7]");
    EXPECT_EQ(BadWordFilter::ReplaceWithRegexFakeLetters("x+"), "^x+");
}

TEST(BadWordFilterTest, WordsFromTheHundredthOnAreOnePart) {
    BadWordFilter filter;
    ASSERT_TRUE(filter.InitFromText(R"({"dflt":{"justWord":["cat"]}})"));
    std::string name;
    // Fills parts 1 to 99, so whatever is appended becomes the 100th part and is not split
    // further.
    for (int i = 0; i < 99; ++i) {
        name += "w ";
    }
    // The 100th part is "dog cat": it does not start with the word.
    EXPECT_TRUE(filter.IsWordValid(name + "dog cat", "en"));
    EXPECT_FALSE(filter.IsWordValid(name + "cat dog", "en"));
}

}  // namespace
