#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/locale/LanguageManager.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/meta/DailyFixture.h"
#include "tests/support/TranslatedTexts.h"

namespace meta_tests {
namespace {

class DailyTextsTest : public DailyFixture {};

TEST_F(DailyTextsTest, EveryWordedTextOfTheDailyDialogsComesFromTheTranslationFile) {
    engine::LanguageManager* core = game::TranslationHelper::Instance().Core();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->ChangeLanguage("de"));
    const test_support::TranslatedTexts german(*core);
    for (const char* name : {"WindowTask", "Sign", "VIPDialog", "WinningStreak", "Turn"}) {
        SCOPED_TRACE(name);
        engine::GameObject* made = frames.engine().Instantiate(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(german.Untranslated(made), std::vector<std::string>{});
        frames.engine().Destroy(made);
    }
    ASSERT_TRUE(core->ChangeLanguage("en"));
}

}  // namespace
}  // namespace meta_tests
