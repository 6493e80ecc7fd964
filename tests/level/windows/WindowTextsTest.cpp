#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/locale/LanguageManager.h"
#include "engine/ui/Text.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/level/windows/LevelWindowsFixture.h"

namespace {

class WindowTextsTest : public windows_test::LevelWindowsFixture {};

// Counts, prices and signs are filled in by the windows; everything worded comes from the files.
bool Worded(const std::string& text) {
    int letters = 0;
    for (unsigned char c : text) {
        letters += (std::isalpha(c) || c >= 0x80) ? 1 : 0;
    }
    return letters >= 2;  // "x5" is a count
}

TEST_F(WindowTextsTest, EveryWordedTextOfTheLevelWindowsComesFromTheTranslationFile) {
    engine::LanguageManager* core = game::TranslationHelper::Instance().Core();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->ChangeLanguage("de"));
    std::set<std::string> german;
    std::vector<std::regex> formats;  // texts with "{0}" filled in by the windows
    for (const std::string& key : core->GetAllKeys()) {
        const std::string& value = *core->GetTextValue(key);
        german.insert(value);
        if (value.find('{') != std::string::npos) {
            const std::string escaped = std::regex_replace(value, std::regex(R"([.^$|()\[\]*+?\\])"), "\\$&");
            formats.emplace_back(std::regex_replace(escaped, std::regex(R"(\{\d+[^}]*\})"), ".+"));
        }
    }
    auto translated = [&](const std::string& text) {
        return german.count(text) > 0 ||
               std::any_of(formats.begin(), formats.end(),
                           [&](const std::regex& f) { return std::regex_match(text, f); });
    };
    for (const char* name : {"WindowStart", "WindowWin", "WindowContinue", "WindowLose", "WindowMoreLife",
                             "WindowPaused", "WindowBack", "WindowConfirm"}) {
        SCOPED_TRACE(name);
        engine::GameObject* made = frames.engine().Instantiate(name);
        ASSERT_NE(made, nullptr);
        for (const engine::Text* text : made->GetComponentsInChildren<engine::Text>(true)) {
            if (Worded(text->text())) {
                EXPECT_TRUE(translated(text->text())) << text->gameObject()->name() << ": " << text->text();
            }
        }
        frames.engine().Destroy(made);
    }
    ASSERT_TRUE(core->ChangeLanguage("en"));
}

}  // namespace
