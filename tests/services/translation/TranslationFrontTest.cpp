/*
 * Exercises the translation front from picking a language for the device to looking up, formatting
 * and measuring texts. Each test writes its language files through the fixture, then calls Front,
 * which builds a manager for a pretend LANG value and installs it behind TranslationHelper.
 * Installing also sets Constants::Language and, for a language other than English, records the
 * English text lengths that GetLengthRatio divides by. The front and the language constant are
 * shared static state, so the fixture resets both after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/locale/LanguageManager.h"
#include "game/framework/Constants.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

namespace {

using game::LanguageManagerWrapper;
using game::TranslationHelper;
using testing::ElementsAre;

class TranslationFrontTest : public testing::Test {
protected:
    TranslationFrontTest() {
        std::filesystem::create_directories(dir_.path() / "Localization");
        // "ten" has 10 characters in English and 15 in German; "umlaut" counts UTF-16 units, not bytes.
        Write("en", R"({"culture": "en", "name": "English", "texts": {
            "ten": "abcdefghij", "umlaut": "Ok", "lines": "One\\nTwo\\nThree", "fmt": "{0} of {1}",
            "bad": "{2} and {0}", "braces": "{{literal}}", "empty": "", "onlyEnglish": "English only"}})");
        // German leaves out "onlyEnglish" and "braces" on purpose: the first shows what happens to
        // a key that only another language has.
        Write("de", R"({"culture": "de", "name": "German", "texts": {
            "ten": "abcdefghijklmno", "umlaut": "Größe", "lines": "Eins\\nZwei", "fmt": "{0} von {1}",
            "bad": "{2} und {0}", "empty": ""}})");
    }
    ~TranslationFrontTest() override {
        TranslationHelper::Reset();
        game::Constants::Language = "en";
    }

    // Has to run before Front for a file to be there when the manager is built.
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(dir_.path() / "Localization" / (code + ".json")) << text;
    }
    std::unique_ptr<engine::LanguageManager> Manager(std::string lang) {
        auto env = [lang](const char* name) -> std::optional<std::string> {
            return std::string_view(name) == "LANG" ? std::optional<std::string>(lang) : std::nullopt;
        };
        return std::make_unique<engine::LanguageManager>(engine::Resources(dir_.path()), "Localization", env);
    }
    // Installing again within one test puts a new front in place, which is how one test can go
    // through several devices.
    LanguageManagerWrapper& Front(std::string lang) {
        return TranslationHelper::Install(Manager(std::move(lang)));
    }

    testing_support::TempDir dir_;
    // Collects what the front reports, so tests can compare both how many failures there were and
    // their names.
    testing_support::RecordingCrashReporter crashes_;
};

TEST_F(TranslationFrontTest, GermanDeviceLoadsGermanAndRecordsEnglishLengths) {
    LanguageManagerWrapper& front = Front("de_DE.UTF-8");
    EXPECT_EQ(front.Core()->CurrentlyLoadedCulture()->languageCode, "de");
    EXPECT_EQ(game::Constants::Language, "de");
    EXPECT_EQ(front.Locale(), "German");
    EXPECT_EQ(front.GetTextValue("fmt"), "{0} von {1}");
    ASSERT_TRUE(front.EnglishLengths());
    EXPECT_EQ(front.EnglishLengths()->at("ten"), 10);
    // "One", "Two" and "Three" with two line breaks make 3 + 1 + 3 + 1 + 5 = 13; with the escapes
    // left as two characters each it would be 15.
    EXPECT_EQ(front.EnglishLengths()->at("lines"), 13);  // measured after the line-break escapes
    // 15 German characters over 10 English ones.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("ten", 0), 1.5f);
    // The extra characters are added to the English length alone: 15 / (10 + 2) = 1.25.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("ten", 2), 1.25f);
    EXPECT_FLOAT_EQ(front.GetLengthRatio("umlaut", 0), 2.5f);  // "Größe" is 5 units, "Ok" 2
    // Both texts are empty here, and the ratio falls back to 1 instead of dividing zero by zero.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("empty", 0), 1.f);
    // An extra of -10 brings the divisor to 10 - 10 = 0, which also gives 1.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("ten", -10), 1.f);
    // No English text: the current length over the extra characters alone, else 1.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("missing.key", 0), 1.f);
    EXPECT_FLOAT_EQ(front.GetLengthRatio("missing.key", 11), 1.f);
    // The text shown for a missing key is the key, 11 characters long, so 11 / 2 = 5.5, and an
    // extra of 11 gives the 1 above.
    EXPECT_FLOAT_EQ(front.GetLengthRatio("missing.key", 2), 5.5f);
}

TEST_F(TranslationFrontTest, EnglishAndUnsupportedDevicesKeepEnglishWithoutLengths) {
    struct Case {
        std::string lang;
        std::string locale;
    };
    // Locale names the device's language even when its texts are not available: the Japanese
    // device loads English but still reports Japanese, and a LANG of "C" reports Unknown.
    for (const Case& c :
         {Case{"en_GB.UTF-8", "English"}, Case{"ja_JP.UTF-8", "Japanese"}, Case{"C", "Unknown"}}) {
        LanguageManagerWrapper& front = Front(c.lang);
        EXPECT_EQ(front.Core()->CurrentlyLoadedCulture()->languageCode, "en") << c.lang;
        EXPECT_EQ(game::Constants::Language, "en") << c.lang;
        EXPECT_FALSE(front.EnglishLengths()) << c.lang;
        EXPECT_FLOAT_EQ(front.GetLengthRatio("ten", 0), 1.f) << c.lang;
        EXPECT_EQ(front.Locale(), c.locale) << c.lang;
    }
}

TEST_F(TranslationFrontTest, WithoutAnEnglishFileNoLengthsAreRecorded) {
    // Removed before Front is called, so the manager is built over a folder that holds German
    // alone.
    std::filesystem::remove(dir_.path() / "Localization" / "en.json");
    LanguageManagerWrapper& front = Front("de_DE");
    EXPECT_EQ(front.GetTextValue("ten"), "abcdefghijklmno");
    EXPECT_FALSE(front.EnglishLengths());
}

TEST_F(TranslationFrontTest, MissingKeysShowTheKeyAndEscapesBecomeLineBreaks) {
    LanguageManagerWrapper& front = Front("de_DE");
    EXPECT_EQ(front.GetTextValue("lines"), "Eins\nZwei");
    EXPECT_EQ(front.GetTextValue("onlyEnglish"), "onlyEnglish");            // no fall-back to English
    EXPECT_EQ(front.GetTextValue("Shows\\nAs typed"), "Shows\\nAs typed");  // keys are not unescaped
    EXPECT_EQ(front.GetTextValue(""), "");
    Front("en_US");
    EXPECT_EQ(TranslationHelper::Instance().GetTextValue("lines"), "One\nTwo\nThree");
}

TEST_F(TranslationFrontTest, TextsWithParameters) {
    LanguageManagerWrapper& front = Front("en_US");
    EXPECT_EQ(front.GetTextValueWithParams("fmt", 3, "ten"), "3 of ten");
    // The values may also come as a list, for callers that do not know their number when
    // compiling.
    const std::vector<engine::FormatArg> values{7, 9};
    EXPECT_EQ(front.GetTextValueWithParams("fmt", values), "7 of 9");
    // Doubled braces stand for literal ones, and the text goes through the formatter even when no
    // values are given.
    EXPECT_EQ(front.GetTextValueWithParams("braces"), "{literal}");
    EXPECT_TRUE(crashes_.exceptions.empty());

    // Too few values, or a missing key that is not a valid template: empty and reported, never a throw.
    EXPECT_EQ(front.GetTextValueWithParams("bad", 1, 2), "");
    EXPECT_EQ(front.GetTextValueWithParams("no {such} key", 1), "");
    // One report for each of the two failing calls, and none from the calls before them.
    EXPECT_THAT(crashes_.exceptions, ElementsAre("GetTextValueWithParams", "GetTextValueWithParams"));
    // A missing key without placeholders comes back as the key.
    EXPECT_EQ(front.GetTextValueWithParams("missing", 1), "missing");
}

TEST_F(TranslationFrontTest, TheFrontIsMadeOnceAndKeepsItsChoice) {
    LanguageManagerWrapper& first = Front("de_DE");
    // A later switch by hand is not undone by a second look-up: the set-up does not run again.
    ASSERT_TRUE(first.Core()->ChangeLanguage("en"));
    LanguageManagerWrapper& second = TranslationHelper::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetTextValue("ten"), "abcdefghij");
}

TEST_F(TranslationFrontTest, CultureFromCodeIsAnExactMatch) {
    Front("en_US");
    ASSERT_TRUE(TranslationHelper::GetCultureFromCode("de"));
    EXPECT_EQ(TranslationHelper::GetCultureFromCode("de")->englishName, "German");
    EXPECT_FALSE(TranslationHelper::GetCultureFromCode("DE"));
    EXPECT_FALSE(TranslationHelper::GetCultureFromCode("de-DE"));
}

TEST_F(TranslationFrontTest, AFailedSetUpIsReportedAndStillGivesAFront) {
    // With no manager at all the constructor reports the failure, and look-ups treat every key as
    // missing. The key then serves as its own template, so "Level {0}" with 4 still becomes "Level
    // 4".
    LanguageManagerWrapper& front = TranslationHelper::Install(nullptr);
    EXPECT_THAT(crashes_.exceptions, ElementsAre("LanguageManagerWrapper"));
    EXPECT_EQ(front.GetTextValue("ten"), "ten");
    EXPECT_EQ(front.GetTextValueWithParams("Level {0}", 4), "Level 4");
    EXPECT_EQ(&TranslationHelper::Instance(), &front);
}

}  // namespace
