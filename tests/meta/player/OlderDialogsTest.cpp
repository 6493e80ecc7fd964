/*
 * Shows the level, lives, revival and rating dialogs through the dialog manager, lets frames run
 * and checks their texts and effects. A test sets progress, coins, lives or the video script
 * first, because the dialogs read that state, then fetches the active dialog and calls its click
 * handlers directly. Results are read back from the shared helpers or from flags set by the
 * callbacks handed to the dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/NoConnectionDialog.h"
#include "game/shell/leveldialogs/DialogSkin.h"
#include "game/shell/leveldialogs/DialogSkinLoader.h"
#include "game/shell/leveldialogs/DialogSkinSetter.h"
#include "game/shell/leveldialogs/LevelCompletedDialog.h"
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"
#include "game/shell/leveldialogs/NoLivesLeftDialogScript.h"
#include "game/shell/leveldialogs/PrelevelDialogScript.h"
#include "game/shell/leveldialogs/RateUsDialogScript.h"
#include "game/shell/leveldialogs/RevivalDialogScript.h"
#include "tests/meta/player/PlayerPagesFixture.h"

namespace meta_tests {
namespace {

class OlderDialogsTest : public PlayerPagesFixture {
protected:
    void SetUp() override {
        PlayerPagesFixture::SetUp();
        BuildHome();
    }
    // Long enough for a dialog to finish opening or closing; the tests read the active dialog, or
    // expect none, only after it.
    void Settle() { frames.Run(0.6); }
};

// The stars come one after another: one is lit at 0.4 s with the sequence still running, and two
// are lit at 1.4 s. The second half closes the dialog at 0.35 s, in the middle of that sequence.
TEST_F(OlderDialogsTest, TheLevelCompletedDialogLightsItsStarsAndStopsThemWhenItGoes) {
    SetProgress(6);
    dialogs()->ShowLevelCompletedDialog();
    frames.Run(0.4);
    auto* d = Active<game::LevelCompletedDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LevelNoText->text(), "Level 6");
    EXPECT_EQ(d->LitStars(), 1);
    EXPECT_TRUE(d->StarSequenceRunning());
    frames.Run(1.0);
    EXPECT_EQ(d->LitStars(), 2);
    KeepShot("older_level_completed");
    dialogs()->ShowLevelCompletedDialog();
    frames.Run(0.35);
    d = Active<game::LevelCompletedDialog>();
    ASSERT_NE(d, nullptr);
    engine::Ref<game::LevelCompletedDialog> ref(d);
    // Closed while its stars still come: the sequence ends with it.
    d->CancelClicked();
    // Longer than the stars needed above, so a sequence that outlived its dialog would have had
    // time to reach the destroyed object.
    frames.Run(1.5);
    EXPECT_FALSE(ref);
}

TEST_F(OlderDialogsTest, TheLevelFailedDialogShowsTheLevelAndTheScore) {
    SetProgress(3);
    dialogs()->ShowLevelFailedDialog();
    Settle();
    auto* d = Active<game::LevelFailedDialogScript>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LevelFailedText->text(), "Level Failed!");
    EXPECT_EQ(d->LevelNoText->text(), "Level 3");
    EXPECT_NE(d->ScoreText->text().find("Score"), std::string::npos);
    KeepShot("older_level_failed");
}

// Checks the booster toggle first and the skins second, on the same open dialog. The stock of two
// Tnt has to be set before the dialog is shown, because its count is read from the label
// afterwards.
TEST_F(OlderDialogsTest, ThePrelevelDialogSelectsHeldBoostersAndWearsBothSkins) {
    SetProgress(14);
    Inventory().SetInventoryItemCount(game::InventoryItemType::Tnt, 2);
    dialogs()->ShowPrelevelDialog(13, nullptr, nullptr, {}, true);
    Settle();
    auto* d = Active<game::PrelevelDialogScript>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Boosters[0].Count->text(), "2");
    d->BoosterClicked(0);
    EXPECT_TRUE(d->IsSelected(game::InventoryItemType::Tnt));
    EXPECT_TRUE(d->Boosters[0].Selected->activeSelf());
    // The same click handler selects and deselects, so a second click on slot 0 must undo the
    // first.
    d->BoosterClicked(0);
    EXPECT_FALSE(d->IsSelected(game::InventoryItemType::Tnt));
    KeepShot("older_prelevel_default");
    // Changing the level type alone does not redraw anything; ArrangeDialogSkin has to run again
    // to swap the default look for the league one.
    d->CurrentLevel.levelType = 1;
    d->ArrangeDialogSkin(dialogs());
    frames.Step();
    game::DialogSkin* league = dialogs()->SkinLoader().GetDialogSkin(game::SkinType::League);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(d->SkinSetter->PanelSlice->sprite(), league->PanelSlice);
    EXPECT_TRUE(d->SkinSetter->GlowImage->gameObject()->activeSelf());
    KeepShot("older_prelevel_league");
    // Asking again must return the same object, so the pointer compared with the panel's sprite
    // above stays valid. A value outside the known skins gives null, which callers have to expect.
    EXPECT_EQ(dialogs()->SkinLoader().GetDialogSkin(game::SkinType::League), league);
    EXPECT_EQ(dialogs()->SkinLoader().GetDialogSkin(static_cast<game::SkinType>(7)), nullptr);
}

// Level 2 lies below the current level 5, so it counts as a replay. The first Play click raises
// the warning panel, and only after that panel is closed does the next click run the play
// callback.
TEST_F(OlderDialogsTest, AReplayedLevelWarnsFirstAndPlayThenCloses) {
    SetProgress(5, {{2, 3}});
    game::LivesHelper::Full();
    bool played = false;
    dialogs()->ShowPrelevelDialog(
        2, [&played] { played = true; }, nullptr, {}, true);
    Settle();
    auto* d = Active<game::PrelevelDialogScript>();
    ASSERT_NE(d, nullptr);
    d->PlayButtonClicked();
    EXPECT_TRUE(d->WarningPanel->activeSelf());
    frames.Run(0.3);
    KeepShot("older_prelevel_warning");
    d->TournamentWarningCloseButtonClicked();
    d->PlayButtonClicked();
    Settle();
    EXPECT_TRUE(played);
}

TEST_F(OlderDialogsTest, TheNoLivesDialogSellsALifeOnceAndTheBuyCoinsNoticeCreditsNothing) {
    game::LivesHelper::RemoveLives();
    SetCoins(1000);
    dialogs()->ShowNoMoreLives();
    // The second request, made before the first dialog has settled, must not leave another dialog
    // behind: after one purchase no dialog is active.
    dialogs()->ShowNoMoreLives();
    Settle();
    auto* d = Active<game::NoLivesLeftDialogScript>();
    ASSERT_NE(d, nullptr);
    // Compared with LifePrice instead of a fixed number, so the test keeps holding when the price
    // changes.
    EXPECT_EQ(d->PriceText->text(), std::to_string(game::NoLivesLeftDialogScript::LifePrice()));
    KeepShot("older_no_lives");
    d->OkClicked();
    Settle();
    // One price is taken although the dialog was requested twice, and the lives are full
    // afterwards.
    EXPECT_EQ(Coins(), 1000 - game::NoLivesLeftDialogScript::LifePrice());
    EXPECT_TRUE(game::LivesHelper::IsFull());
    EXPECT_EQ(dialogs()->ActiveDialog(), nullptr);

    SetCoins(10);
    dialogs()->ShowBuyCoinsDialog();
    Settle();
    auto* notice = Active<game::NoConnectionDialog>();
    ASSERT_NE(notice, nullptr);
    KeepShot("older_buy_coins");
    notice->CancelClicked();
    Settle();
    // Cancelling the notice must leave the balance at the 10 coins set above.
    EXPECT_EQ(Coins(), 10);
}

// Tries a video that is ready but not completed, then one that completes. The dialog has to
// survive the first try, since the second uses the same pointer.
TEST_F(OlderDialogsTest, TheRevivalDialogRevivesForAWatchedVideoOnly) {
    // Starts at 0 so that the 1 passed to the callback on success can be told from no call at all.
    int revived = 0;
    bool ended = false;
    dialogs()->ShowRevivalDialog([&revived](int kind) { revived = kind; }, [&ended] { ended = true; });
    Settle();
    auto* d = Active<game::RevivalDialogScript>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PriceText->text(), "100");
    KeepShot("older_revival");
    // The plug-in stand-in answers on its own thread: wait for it before the frames deliver it.
    Video(true, false);
    d->OnWatchVideoClicked();
    plugin->WaitIdle();
    frames.Run(0.3);
    EXPECT_EQ(revived, 0);
    Video(true, true);
    d->OnWatchVideoClicked();
    plugin->WaitIdle();
    Settle();
    EXPECT_EQ(revived, 1);
    // Reviving must not also run the callback for ending the level.
    EXPECT_FALSE(ended);
}

TEST_F(OlderDialogsTest, TheRateDialogAsksWithItsStars) {
    // ShowPopup returns the dialog itself, so no lookup of the active one is needed. The arranging
    // lambda hands it the camera and null for the two callbacks.
    auto* d = dialogs()->ShowPopup<game::RateUsDialogScript>(
        "RateUsDialog", "rateus", nullptr,
        [this](game::RateUsDialogScript& r) { r.ArrangePopup(nullptr, nullptr, dialogs()->UiCamera.get()); });
    ASSERT_NE(d, nullptr);
    Settle();
    // Looked up by its key, so a change of wording in the translations does not break the test.
    EXPECT_EQ(d->RateUsText->text(), game::TranslationHelper::Instance().GetTextValue("strRateUsDesc"));
    KeepShot("older_rate_us");
}

}  // namespace
}  // namespace meta_tests
