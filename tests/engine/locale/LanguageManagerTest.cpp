/*
 * Runs the language manager against a temporary folder of JSON translation files. Constructing a
 * manager scans the folder, lists the usable files and loads English, or the first listed language
 * if there is no English; ChangeLanguage then swaps the loaded texts and keys. Tests that need
 * other files at the start therefore write or delete them before calling Make. A fake LANG reader
 * supplies the device language, which is looked up separately and does not decide what gets
 * loaded.
 */
#include "engine/locale/LanguageManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/TempDir.h"

namespace {

using engine::Culture;
using engine::DeviceLocale;
using engine::LanguageManager;
using engine::Resources;
using testing::ElementsAre;
using testing::HasSubstr;

// Answers for LANG alone, so LC_ALL and LC_MESSAGES count as unset and cannot override the value.
DeviceLocale::EnvironmentReader Lang(std::string value) {
    return [value = std::move(value)](const char* name) -> std::optional<std::string> {
        // Comparing two const char* would compare addresses; the string_view compares the text.
        if (std::string_view(name) == "LANG") {
            return value;
        }
        return std::nullopt;
    };
}

// Googletest builds a new fixture for each test, so files changed in one do not reach the next.
// The key sets differ: onlyEnglish is missing from de, and pt-BR has strYes alone, which exposes
// texts left over from another language.
class LanguageManagerTest : public testing::Test {
protected:
    LanguageManagerTest() {
        std::filesystem::create_directories(dir_.path() / "Localization");
        Write("en", R"({"culture": "en", "name": "English",
                        "texts": {"strYes": "Yes", "strLevelNo": "Level {0}", "onlyEnglish": "Only"}})");
        Write("de",
              R"({"culture": "de", "name": "German", "texts": {"strYes": "Ja", "strLevelNo": "Level {0}"}})");
        // The j delimiter is needed because the name ends in a parenthesis followed by a quote,
        // which would close a plain raw string early.
        Write("pt-BR",
              R"j({"culture": "pt-BR", "name": "Portuguese (Brazil)", "texts": {"strYes": "Sim"}})j");
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a manager reads it. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text, const std::string& ext = ".json") {
        std::ofstream(dir_.path() / "Localization" / (name + ext)) << text;
    }
    // With the default argument LANG is present but empty, which means no device language.
    LanguageManager Make(std::string lang = "") {
        return LanguageManager(Resources(dir_.path()), "Localization", Lang(lang));
    }

    testing_support::TempDir dir_;
};

// Keeps the manager's order, so ElementsAre checks the sorting as well as the contents.
std::vector<std::string> Codes(const LanguageManager& m) {
    std::vector<std::string> out;
    for (const Culture& c : m.GetSupportedLanguages()) {
        out.push_back(c.languageCode);
    }
    return out;
}

TEST_F(LanguageManagerTest, ListsTheTranslationFilesAndLoadsEnglish) {
    Write("notes", "not a translation", ".txt");
    LanguageManager m = Make();
    EXPECT_THAT(Codes(m), ElementsAre("de", "en", "pt-BR"));
    EXPECT_EQ(m.GetSupportedLanguages()[0], (Culture{"de", "German"}));
    ASSERT_TRUE(m.CurrentlyLoadedCulture());
    EXPECT_EQ(m.CurrentlyLoadedCulture()->languageCode, "en");
    EXPECT_TRUE(m.IsCultureSupported("pt-BR"));
    // Support is an exact, case-sensitive match on the code: pt does not find pt-BR, nor EN en.
    EXPECT_FALSE(m.IsCultureSupported("pt"));
    EXPECT_FALSE(m.IsCultureSupported("EN"));
    EXPECT_TRUE(m.LoadErrors().empty());
}

TEST_F(LanguageManagerTest, SwitchingLoadsTheOtherLanguagesTextsAndKeys) {
    LanguageManager m = Make();
    EXPECT_THAT(m.GetAllKeys(), ElementsAre("onlyEnglish", "strLevelNo", "strYes"));
    ASSERT_TRUE(m.ChangeLanguage("de"));
    EXPECT_EQ(m.CurrentlyLoadedCulture()->languageCode, "de");
    ASSERT_NE(m.GetTextValue("strYes"), nullptr);
    EXPECT_EQ(*m.GetTextValue("strYes"), "Ja");
    EXPECT_EQ(m.GetTextValue("onlyEnglish"), nullptr);  // no fall-back to another language
    EXPECT_THAT(m.GetAllKeys(), ElementsAre("strLevelNo", "strYes"));
    ASSERT_TRUE(m.ChangeLanguage("en"));
    EXPECT_EQ(*m.GetTextValue("strYes"), "Yes");
}

TEST_F(LanguageManagerTest, FailedSwitchKeepsTheLoadedLanguage) {
    LanguageManager m = Make();
    EXPECT_FALSE(m.ChangeLanguage("fr"));
    EXPECT_EQ(m.CurrentlyLoadedCulture()->languageCode, "en");
    EXPECT_EQ(*m.GetTextValue("strYes"), "Yes");

    // The file went away (or broke) after the start.
    std::filesystem::remove(dir_.path() / "Localization" / "de.json");
    // Unlike fr, de was listed at construction, so this switch fails on reading the file; the
    // loaded English has to survive that too.
    EXPECT_FALSE(m.ChangeLanguage("de"));
    EXPECT_EQ(m.CurrentlyLoadedCulture()->languageCode, "en");
    EXPECT_EQ(*m.GetTextValue("strYes"), "Yes");
    EXPECT_THAT(m.LoadErrors().back(), HasSubstr("Localization/de"));
}

TEST_F(LanguageManagerTest, BadFilesAreLeftOutWithTheirReasons) {
    Write("fr", R"({"culture": "fr", "name": "French", "texts": {"strYes": "Oui", )");
    // The culture inside must agree with the file name, so it.json claiming es is left out.
    Write("it", R"({"culture": "es", "name": "Spanish", "texts": {}})");
    Write("nl", R"({"culture": "nl", "texts": {}})");
    Write("sv", R"(["culture", "sv"])");
    // The 100,000 nested arrays are balanced and therefore valid JSON; the file is turned down for
    // its depth, which could exhaust the stack of a recursive parser.
    Write("fi", R"({"culture": "fi", "name": "Finnish", "texts": )" + std::string(100000, '[') +
                    std::string(100000, ']') + "}");
    // A value that is not a string costs only its own entry: da stays listed and keeps strYes.
    Write("da",
          R"({"culture": "da", "name": "Danish", "texts": {"strYes": "Ja", "strNo": 3, "strList": ["a"]}})");
    LanguageManager m = Make();
    EXPECT_THAT(Codes(m), ElementsAre("da", "de", "en", "pt-BR"));
    std::string all;
    for (const std::string& e : m.LoadErrors()) {
        all += e + "\n";
    }
    EXPECT_THAT(all, HasSubstr("fr.json: not valid JSON"));
    EXPECT_THAT(all, HasSubstr("it.json: \"culture\" is \"es\""));
    EXPECT_THAT(all, HasSubstr("nl.json: \"name\""));
    EXPECT_THAT(all, HasSubstr("sv.json: the top level"));
    EXPECT_THAT(all, HasSubstr("fi.json: JSON nests deeper"));
    EXPECT_THAT(all, HasSubstr("\"strNo\" is not a string"));
    ASSERT_TRUE(m.ChangeLanguage("da"));
    EXPECT_THAT(m.GetAllKeys(), ElementsAre("strYes"));
}

TEST_F(LanguageManagerTest, WithoutEnglishTheFirstLanguageLoads) {
    std::filesystem::remove(dir_.path() / "Localization" / "en.json");
    LanguageManager m = Make();
    EXPECT_EQ(m.CurrentlyLoadedCulture()->languageCode, "de");
}

TEST(LanguageManagerEmptyTest, NoTranslationsAtAll) {
    testing_support::TempDir dir;
    // Localization is never created in this folder, and construction must still succeed, leaving
    // no culture loaded.
    LanguageManager m(Resources(dir.path()), "Localization", Lang("de_DE"));
    EXPECT_TRUE(m.GetSupportedLanguages().empty());
    EXPECT_FALSE(m.CurrentlyLoadedCulture());
    EXPECT_EQ(m.GetTextValue("strYes"), nullptr);
    EXPECT_TRUE(m.GetAllKeys().empty());
    EXPECT_FALSE(m.GetDeviceCultureIfSupported());
    EXPECT_FALSE(m.LoadErrors().empty());  // the missing folder is named
}

TEST_F(LanguageManagerTest, DeviceCultureWhenATranslationExists) {
    // A region without its own file falls back to the bare language, so de_AT gives de. It does
    // not move sideways: pt_PT finds neither pt-PT nor pt and is not offered pt-BR.
    const std::map<std::string, std::optional<std::string>> cases = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"},         {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", std::nullopt},
        {"en_GB", "en"},       {"ja_JP", std::nullopt}, {"C", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& [lang, expected] : cases) {
        const std::optional<Culture> culture = Make(lang).GetDeviceCultureIfSupported();
        // Naming the optional type gives both branches of the conditional a common type.
        EXPECT_EQ(culture ? std::optional<std::string>(culture->languageCode) : std::nullopt, expected)
            << "LANG=" << lang;
    }
}

TEST_F(LanguageManagerTest, EnglishNameOfTheSystemLanguage) {
    // The name does not depend on a translation: ja has no file here. C carries no language and
    // gives Unknown.
    EXPECT_EQ(Make("ja_JP.UTF-8").GetSystemLanguageEnglishName(), "Japanese");
    EXPECT_EQ(Make("de_DE").GetSystemLanguageEnglishName(), "German");
    EXPECT_EQ(Make("C").GetSystemLanguageEnglishName(), "Unknown");
}

}  // namespace
