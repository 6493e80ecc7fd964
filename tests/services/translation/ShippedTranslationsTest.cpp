// The translation files the game ships, and the keys the game's code asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/locale/LanguageManager.h"

namespace {

// Without PROJECT_ROOT the working directory must be the project's root, since both the assets and
// the scanned sources are found from here.
std::filesystem::path Root() {
    const char* root = std::getenv("PROJECT_ROOT");
    return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The environment look-up finds nothing, so the machine's own language settings have no say and
// each test picks its language through ChangeLanguage.
engine::LanguageManager Shipped() {
    return engine::LanguageManager(engine::Resources(Root() / "assets"), "Localization",
                                   [](const char*) { return std::nullopt; });
}

// The "{n}" indices a text uses.
std::set<int> Placeholders(const std::string& text) {
    // Takes the digits after an opening brace and skips whatever follows up to the closing one, so
    // "{0:N2}" counts as 0. The set drops order and repeats: "{1} of {0}, {1}" gives 0 and 1,
    // which lets a translation reorder its values.
    static const std::regex item(R"(\{(\d+)[^}]*\})");
    std::set<int> out;
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
        out.insert(std::stoi((*it)[1]));
    }
    return out;
}

TEST(ShippedTranslationsTest, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
    engine::LanguageManager manager = Shipped();
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(manager.LoadErrors().empty()) << manager.LoadErrors().front();
    ASSERT_TRUE(manager.IsCultureSupported("en"));
    ASSERT_GE(manager.GetSupportedLanguages().size(), 2u);

    ASSERT_TRUE(manager.ChangeLanguage("en"));
    std::map<std::string, std::set<int>> english;
    for (const std::string& key : manager.GetAllKeys()) {
        // GetTextValue answers for the language loaded at the moment, so the English placeholders
        // are collected before the loop below switches languages.
        english[key] = Placeholders(*manager.GetTextValue(key));
        EXPECT_FALSE(manager.GetTextValue(key)->empty()) << key;
    }
    for (const engine::Culture& culture : manager.GetSupportedLanguages()) {
        ASSERT_TRUE(manager.ChangeLanguage(culture.languageCode));
        // Equal counts, together with finding each English key below, rule out keys that exist
        // only in the translation.
        EXPECT_EQ(manager.GetAllKeys().size(), english.size()) << culture.languageCode;
        for (const auto& [key, placeholders] : english) {
            const std::string* text = manager.GetTextValue(key);
            ASSERT_NE(text, nullptr) << culture.languageCode << " lacks " << key;
            EXPECT_EQ(Placeholders(*text), placeholders) << culture.languageCode << " " << key;
        }
    }
}

TEST(ShippedTranslationsTest, EveryLiteralKeyInTheGamesCodeIsTranslated) {
    engine::LanguageManager manager = Shipped();
    ASSERT_TRUE(manager.ChangeLanguage("en"));
    // Calls of the front (and of the translators bound to it) with a literal key, and keys given to
    // localised labels.
    static const std::regex call(
        R"re((?:GetTextValue|GetTextValueWithParams|Translate)\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    // The word boundary accepts "multi->Key =" but not "OtherKey =". An escaped quote inside the
    // literal does not end the key.
    static const std::regex label(R"re(\bKey\s*=\s*"((?:[^"\\]|\\.)*)")re");

    std::set<std::string> missing;
    size_t found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root() / "game")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        // The whole file goes into one string because a call may break the line between its
        // bracket and its key, which the pattern's \s* can cross. The match iterators point into
        // that string, so it has to outlive them.
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        for (const std::regex* pattern : {&call, &label}) {
            for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it) {
                ++found;
                const std::string key = (*it)[1];
                if (manager.GetTextValue(key) == nullptr) {
                    // The file name is part of the entry, so a key missing in two differently
                    // named files is listed for both.
                    missing.insert(key + " (" + entry.path().filename().string() + ")");
                }
            }
        }
    }
    EXPECT_GT(found, 0u) << "no translated call found: has the scan's pattern gone stale?";
    EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
