/*
 * Runs the German translation check over seven daily dialog templates, with the engine and
 * template registrations that DailyFixture prepares in SetUp.
 */
#include <gtest/gtest.h>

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
    // Ends the test on a null manager, because core is dereferenced in the next call.
    ASSERT_NE(core, nullptr);
    test_support::TranslatedTexts::ExpectTemplatesIn(
        "de", *core, frames.engine(),
        {"WindowTask", "Sign", "VIPDialog", "WinningStreak", "Turn", "PassScroll", "VIPPASS"});
}

}  // namespace
}  // namespace meta_tests
