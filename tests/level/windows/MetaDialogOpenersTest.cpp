#include <gtest/gtest.h>

#include "game/level/windows/WindowMoreLife.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowWin.h"
#include "game/services/lives/LivesHelper.h"
#include "tests/level/windows/LevelWindowsFixture.h"
#include "tests/support/level/RecordingMetaDialogs.h"

namespace {

using Opened = std::vector<std::string>;

// The level windows reach the meta game's dialogs only through the bound openers.
class MetaDialogOpenersTest : public windows_test::LevelWindowsFixture {
protected:
    void SetUp() override {
        LevelWindowsFixture::SetUp();
        meta.Bind();
    }
    testing_support::RecordingMetaDialogs meta;
};

TEST_F(MetaDialogOpenersTest, TheLevelWindowsAskTheBoundOpeners) {
    // More lives without the coins for them sends the player to the shop.
    game::LivesHelper::RemoveLives();
    SetCoins(0);
    manager->ShowMoreLifeDialog(nullptr);
    Settle();
    auto* more = Active<game::WindowMoreLife>();
    ASSERT_NE(more, nullptr);
    more->Diamond1Btn();
    EXPECT_EQ(meta.opened, Opened{"shop"});
    more->CancelClicked();
    Settle();

    // The win window's pass and win-streak buttons.
    manager->ShowWinnerDialog(nullptr, nullptr, 3, 0, 1, 10, false);
    Settle(3.0);
    auto* win = Active<game::WindowWin>();
    ASSERT_NE(win, nullptr);
    win->PassOnClick();
    Settle();
    manager->ShowWinnerDialog(nullptr, nullptr, 3, 0, 1, 10, false);
    Settle(3.0);
    win = Active<game::WindowWin>();
    ASSERT_NE(win, nullptr);
    win->WinningStreakOnClick();
    Settle();
    EXPECT_EQ(meta.opened, (Opened{"shop", "pass", "streak"}));

    // The pause window's help.
    manager->ShowPauseDialog([] {});
    Settle();
    auto* pause = Active<game::WindowPaused>();
    ASSERT_NE(pause, nullptr);
    pause->Help();
    EXPECT_EQ(meta.opened.back(), "help");
}

}  // namespace
