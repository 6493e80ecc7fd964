#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/locale/LanguageManager.h"
#include "engine/ui/Text.h"

namespace test_support {

// The texts of one loaded language, to tell whether a text on screen came from the translation file
// (texts with "{0}" match whatever the screen filled in).
class TranslatedTexts {
public:
    explicit TranslatedTexts(engine::LanguageManager& core) {
        for (const std::string& key : core.GetAllKeys()) {
            const std::string& value = *core.GetTextValue(key);
            values_.insert(value);
            if (value.find('{') != std::string::npos) {
                const std::string escaped =
                    std::regex_replace(value, std::regex(R"([.^$|()\[\]*+?\\])"), "\\$&");
                formats_.emplace_back(std::regex_replace(escaped, std::regex(R"(\{\d+[^}]*\})"), ".+"));
            }
        }
    }

    bool Contains(const std::string& text) const {
        return values_.count(text) > 0 ||
               std::any_of(formats_.begin(), formats_.end(),
                           [&](const std::regex& f) { return std::regex_match(text, f); });
    }

    // Counts, prices and signs are filled in by the screens; a text of two letters or more is worded
    // ("x5" is a count).
    static bool Worded(const std::string& text) {
        int letters = 0;
        for (unsigned char c : text) {
            letters += (std::isalpha(c) || c >= 0x80) ? 1 : 0;
        }
        return letters >= 2;
    }

    // The worded texts under made that are not in the language, as "object: text".
    std::vector<std::string> Untranslated(engine::GameObject* made) const {
        std::vector<std::string> out;
        for (const engine::Text* text : made->GetComponentsInChildren<engine::Text>(true)) {
            if (Worded(text->text()) && !Contains(text->text())) {
                out.push_back(text->gameObject()->name() + ": " + text->text());
            }
        }
        return out;
    }

    // Builds each template with the language switched to `language` and expects every worded text
    // of it to be one of that language's; switches back to English after.
    static void ExpectTemplatesIn(const char* language, engine::LanguageManager& core, engine::Engine& engine,
                                  std::initializer_list<const char*> templates) {
        ASSERT_TRUE(core.ChangeLanguage(language));
        const TranslatedTexts texts(core);
        for (const char* name : templates) {
            SCOPED_TRACE(name);
            engine::GameObject* made = engine.Instantiate(name);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(texts.Untranslated(made), std::vector<std::string>{});
            engine.Destroy(made);
        }
        ASSERT_TRUE(core.ChangeLanguage("en"));
    }

private:
    std::set<std::string> values_;
    std::vector<std::regex> formats_;
};

}  // namespace test_support
