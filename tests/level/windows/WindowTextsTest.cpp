/*
 * Checks the German texts of eight level window templates against the language manager that
 * TranslationHelper holds, using the engine which the level windows fixture provides.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/locale/LanguageManager.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/level/windows/LevelWindowsFixture.h"
#include "tests/support/TranslatedTexts.h"

namespace {

class WindowTextsTest : public windows_test::LevelWindowsFixture {};

TEST_F(WindowTextsTest, EveryWordedTextOfTheLevelWindowsComesFromTheTranslationFile) {
    engine::LanguageManager* core = game::TranslationHelper::Instance().Core();
    // A fatal assert is needed here, since the call below dereferences core.
    ASSERT_NE(core, nullptr);
    test_support::TranslatedTexts::ExpectTemplatesIn(
        "de", *core, frames.engine(),
        {"WindowStart", "WindowWin", "WindowContinue", "WindowLose", "WindowMoreLife", "WindowPaused",
         "WindowBack", "WindowConfirm"});
}

}  // namespace
