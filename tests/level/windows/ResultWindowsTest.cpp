/*
 * Tests the windows that interrupt or end a level, together with the confirmation, rating and
 * booster card dialogs. A test sets coins, lives or save data, shows a dialog with handlers that
 * count or log, acts through the window's public methods and, after Settle, checks the handlers,
 * the balances and which dialog is active. Handlers capture locals of the test by reference or
 * pointer, so these must live as long as the window can still call back. Many tests also press a
 * second time or reopen a window, to check that a grant, price or answer counts only once.
 */
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/windows/WindowBack.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowMoreLife.h"
#include "game/level/windows/WindowPaused.h"
#include "game/level/windows/WindowStart.h"
#include "game/level/windows/WindowWin.h"
#include "game/services/data/LevelConfigHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/shell/dialogs/BoosterTutorialDialog.h"
#include "game/shell/dialogs/WindowRate.h"
#include "tests/level/windows/LevelWindowsFixture.h"

namespace windows_test {
namespace {

using game::InventoryItemType;

// Adds short ways to the save data and to the continue window on top of the shared scene.
class ResultWindowsTest : public LevelWindowsFixture {
protected:
    std::shared_ptr<game::SaveData> Save() { return game::HelperLocator::GetIDataPersister().GetSaveData(); }
    // The continue window as the play page opens it: a paid revive raises the count up to 2.
    game::WindowContinue* OpenContinue(std::vector<int>* kinds) {
        // Both handlers write into one list: a revive adds its kind, a refusal adds 0. The list
        // belongs to the caller and must outlive the window.
        manager->ShowContinueDialog([kinds](int kind) { kinds->push_back(kind); },
                                    [kinds] { kinds->push_back(0); });
        Settle();
        return Active<game::WindowContinue>();
    }
};

// The price follows the number of paid revives: 0 gives 100, 1 gives 150, 2 gives 200, and 3 stays
// at 200, the top of the ladder.
TEST_F(ResultWindowsTest, ContinuePriceClimbsTheLadderAndAVideoReviveIsOncePerLevel) {
    struct Case {
        int paid;
        const char* price;
    };
    std::vector<int> kinds;
    for (const Case c : {Case{0, "100"}, Case{1, "150"}, Case{2, "200"}, Case{3, "200"}}) {
        auto sd = Save();
        sd->ResDiamondCount = c.paid;
        game::HelperLocator::GetIDataPersister().SetSaveData(sd, false);
        game::WindowContinue* w = OpenContinue(&kinds);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->DiamondText->text(), c.price) << c.paid;
        // Only the paid count was changed, and that alone does not take the video offer away.
        EXPECT_TRUE(w->AdsBtn->activeSelf());
        if (c.paid == 0) {
            Shot("window-continue");
        }
        w->CancelClicked();
        Settle();
    }
    // Four windows were cancelled and each reported one 0.
    EXPECT_EQ(kinds, std::vector<int>(4, 0));

    kinds.clear();
    game::WindowContinue* w = OpenContinue(&kinds);
    w->OnWatchAdClicked();
    EXPECT_EQ(Save()->ResAdsCount, 0);  // nothing before the video ends
    Settle();
    EXPECT_EQ(kinds, std::vector<int>{game::WindowContinue::kVideoRevive});
    EXPECT_EQ(Save()->ResAdsCount, 1);

    // The next loss of the level: only the coin button, in the middle; one press reports one paid revive.
    w = OpenContinue(&kinds);
    // The video revive counted above has used up the offer, so the button is gone in a new window
    // too.
    EXPECT_FALSE(w->AdsBtn->activeSelf());
    EXPECT_FLOAT_EQ(w->DiamondBtn->position().x, 0.f);
    w->Buy();
    // The second press comes before any frame has run, while the window may still be there; it
    // must not add another entry.
    w->Buy();
    Settle();
    EXPECT_EQ(kinds,
              (std::vector<int>{game::WindowContinue::kVideoRevive, game::WindowContinue::kCoinRevive}));
    EXPECT_EQ(Active<game::WindowContinue>(), nullptr);
}

// Tries both ways to fail on one window: a video that is not watched to its end, then none ready.
// The window has to stay open with the video revive still unused.
TEST_F(ResultWindowsTest, AnUnwatchedOrMissingVideoRevivesNothing) {
    std::vector<int> kinds;
    game::WindowContinue* w = OpenContinue(&kinds);
    Video(true, false);
    w->OnWatchAdClicked();
    Settle();
    Video(false, true);
    w->OnWatchAdClicked();
    Settle();
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(Active<game::WindowContinue>(), w);
    EXPECT_EQ(Save()->ResAdsCount, 0);
}

TEST_F(ResultWindowsTest, LoseWindowShowsTheTenLevelProgressGrantsOnceAndRetriesWithALife) {
    game::UserLevelDataHelper::UnlockLevel(25, false);
    SetCoins(0);
    int ok = 0, cancel = 0;
    manager->ShowLoseDialog([&] { ++ok; }, [&] { ++cancel; }, 7);
    Settle();
    auto* w = Active<game::WindowLose>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title->text(), "Level 7");
    // This agrees with level 25 being unlocked: 24 levels are done, which is 4 into the current
    // ten. The bar below shows the same as 0.4.
    EXPECT_EQ(w->ProgressText->text(), "4/10");
    EXPECT_NEAR(w->Progress->fillAmount(), 0.4f, 1e-5f);
    Shot("window-lose");
    w->GetProp();
    // The balance started at 0, so a second grant would show as twice the consolation coins.
    w->GetProp();
    EXPECT_EQ(Coins(), game::WindowLose::kConsolationCoins);

    // Read just before the retry, which must cost exactly one life and load the lost level on the
    // board.
    const int lives = game::LivesHelper::GetLifeCount();
    w->Retry();
    Settle();
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), lives - 1);
    EXPECT_EQ(rig.board->CurrentLevel(), 7);
    EXPECT_EQ(ok + cancel, 0);  // a retry closes without a follow-up
}

TEST_F(ResultWindowsTest, WinWindowOfTheTenthLevelPaysFillsTheBarAndThenOffersItsButtons) {
    SetCoins(0);
    game::UserLevelDataHelper::UnlockLevel(11, false);
    int ok = 0;
    // As the checks below show, 10 is the level, 2 the number of stars and 1234 the score.
    manager->ShowWinnerDialog([&] { ++ok; }, nullptr, 10, 1, 2, 1234, false);
    // A short run, to catch the window while it still plays: the first star is there, the second
    // star and the Next button are not.
    frames.Run(0.3);
    auto* w = Active<game::WindowWin>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Coins(), 0);  // the play page credited them with the win; the window only shows them
    EXPECT_EQ(w->Title->text(), "Level 10");
    EXPECT_EQ(w->Score->text(), "1234");
    EXPECT_TRUE(w->Star1->enabled());
    EXPECT_FALSE(w->Star2->enabled());
    EXPECT_FALSE(w->NextBtn->activeSelf());
    Settle(3.0);
    EXPECT_TRUE(w->ButtonsShown());
    EXPECT_TRUE(w->Star2->enabled());
    EXPECT_FALSE(w->Star3->enabled());
    // Ten finished levels are a full ten, and the text then reads 0/10 and not 10/10.
    EXPECT_EQ(w->ProgressText->text(), "0/10");
    EXPECT_TRUE(w->NextBtn->activeSelf());
    Shot("window-win");
    // The won stars glow: a round halo that fades out to its rim, without a step anywhere.
    ASSERT_TRUE(w->Star2Anim->activeSelf());
    const auto* glow = w->Star2Anim->GetComponent<engine::Image>();
    ASSERT_TRUE(glow && glow->sprite());
    const engine::Texture& halo = *glow->sprite()->texture();
    const int mid = halo.height() / 2;
    EXPECT_FLOAT_EQ(halo.GetPixel(0, 0).a, 0.f);
    // The corner and the middle of the left edge must both be clear, as a visible edge would show
    // the square of the picture around the halo.
    EXPECT_LT(halo.GetPixel(0, mid).a, 0.02f);
    EXPECT_GT(halo.GetPixel(halo.width() / 2, mid).a, 0.5f);
    // Walks the middle row from the left edge to the centre. Opacity may only rise, by less than
    // 0.03 a pixel, so getting from under 0.02 to over 0.5 takes at least 17 pixels.
    for (int x = 1; x <= halo.width() / 2; ++x) {
        const float step = halo.GetPixel(x, mid).a - halo.GetPixel(x - 1, mid).a;
        EXPECT_GE(step, 0.f) << x;
        EXPECT_LT(step, 0.03f) << x;
    }

    // Next goes on to the next level unless a feature waits for its introduction at home.
    w->Next();
    Settle();
    EXPECT_EQ(ok, 1);
}

// Here the same Next button must run the cancel handler, the way home, and leave the ok handler
// alone.
TEST_F(ResultWindowsTest, NextGoesHomeWhileAFeatureIntroductionIsPendingAndALeagueWinCanBeClosed) {
    game::UserLevelDataHelper::UnlockLevel(41, false);
    int ok = 0, cancel = 0;
    manager->ShowWinnerDialog([&] { ++ok; }, [&] { ++cancel; }, 40, 0, 1, 10, true);
    Settle(3.0);
    auto* w = Active<game::WindowWin>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ButtonsShown());
    w->Next();
    Settle();
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);

    // A league level shows no stars, yet its buttons appear.
    game::LevelData league = ReadLevel(3);
    league.levelType = 1;
    // ShowPopup is used directly so that the test can hand the window a LevelData of its own, here
    // one with the league type.
    auto* dialog = manager->ShowPopup<game::WindowWin>(
        "WindowWin", "winnerus", "Winner",
        [&](game::WindowWin& win) { win.ArrangePopup(uiCamera, league, 0, 1, 5, nullptr, nullptr, false); });
    // The default time is enough here, while the windows with stars above are given 3 seconds.
    Settle();
    EXPECT_FALSE(dialog->StarsPanel->activeSelf());
    EXPECT_TRUE(dialog->ButtonsShown());
}

// The scale is the aspect ratio over 1.775, held between 0.9 and 1 in these cases. 1920 x 1080
// gives 1.778 and is capped at 1; 2048 x 1536 would give 0.75 and is raised to 0.9; 1280 x 800
// gives about 0.901.
TEST_F(ResultWindowsTest, WinScaleFollowsTheScreensAspect) {
    EXPECT_FLOAT_EQ(game::WindowWin::FitScale(1920.f, 1080.f), 1.f);
    EXPECT_FLOAT_EQ(game::WindowWin::FitScale(2400.f, 1080.f), 1.f);
    EXPECT_FLOAT_EQ(game::WindowWin::FitScale(2048.f, 1536.f), 0.9f);
    EXPECT_NEAR(game::WindowWin::FitScale(1280.f, 800.f), 1.6f / 1.775f, 1e-5f);
}

TEST_F(ResultWindowsTest, MoreLivesSellsForCoinsOrOpensTheShop) {
    struct Case {
        int coins;
        bool unlimited;
        int left;
        bool closed;
    };
    // 199 coins are one short of the 200 that full lives cost, and nothing is taken. Unlimited
    // lives cost 500. That case comes last, so no other case runs with unlimited lives on.
    for (const Case c : {Case{199, false, 199, false}, Case{200, false, 0, true}, Case{500, true, 0, true}}) {
        game::LivesHelper::RemoveLives();
        SetCoins(c.coins);
        int after = 0;
        manager->ShowMoreLifeDialog([&] { ++after; });
        Settle();
        auto* w = Active<game::WindowMoreLife>();
        ASSERT_NE(w, nullptr);
        c.unlimited ? w->Diamond2Btn() : w->Diamond1Btn();
        Settle();
        EXPECT_EQ(Coins(), c.left) << c.coins;
        // A purchase closes the window and runs the follow-up once. With too few coins it has not
        // run yet.
        EXPECT_EQ(after, c.closed ? 1 : 0) << c.coins;
        if (!c.closed) {
            EXPECT_EQ(game::LivesHelper::GetLifeCount(), 0);
            // The window is still open after the refused purchase, so it is closed by hand before
            // the next case.
            w->CancelClicked();
            Settle();
        } else if (c.unlimited) {
            EXPECT_TRUE(game::LivesHelper::HasUnlimitedLives());
        } else {
            EXPECT_EQ(game::LivesHelper::GetLifeCount(), game::Constants::GetMaxmumLives());
        }
    }
}

TEST_F(ResultWindowsTest, FullLivesAreNotSoldWhileTheLivesAreFull) {
    for (const bool unlimited : {false, true}) {
        game::LivesHelper::Full();
        if (unlimited) {
            game::LivesHelper::ActivateUnlimitedLives(1.0);
        }
        // 300 coins would cover the price of 200, so a refusal can only come from the lives being
        // full.
        SetCoins(300);
        int after = 0;
        manager->ShowMoreLifeDialog([&] { ++after; });
        Settle();
        auto* w = Active<game::WindowMoreLife>();
        ASSERT_NE(w, nullptr);
        w->Diamond1Btn();
        Settle();
        EXPECT_EQ(Coins(), 300) << unlimited;
        EXPECT_TRUE(Toasted("LivesAlreadyFull")) << unlimited;
        EXPECT_EQ(Active<game::WindowMoreLife>(), w) << unlimited;
        w->CancelClicked();
        // The longer wait gives the toast time to go, so that the second round does not find the
        // one from the first.
        Settle(3.0);
        EXPECT_EQ(after, 1);
    }
}

TEST_F(ResultWindowsTest, ARetryOfAnUnreadableLevelKeepsTheWindowTheLifeAndTheBoard) {
    game::LevelData seven = ReadLevel(7);
    // Puts level 7 on the board first, so that the checks at the end can tell a board left alone
    // from one that was emptied.
    rig.board->Init(seven);
    manager->ShowLoseDialog([] {}, [] {}, 7);
    Settle();
    auto* w = Active<game::WindowLose>();
    ASSERT_NE(w, nullptr);
    // Level files as a broken install leaves them: none, not even the fall-back.
    testing_support::TempDir empty;
    game::GameResources::SetRoot(empty.path());
    // Level 7 was read above and would otherwise still come from the cache, without a look at the
    // empty folder.
    game::LevelConfigHelper::ClearCacheForTests();
    const int lives = game::LivesHelper::GetLifeCount();
    w->Retry();
    Settle();
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), lives);
    EXPECT_EQ(Active<game::WindowLose>(), w);
    EXPECT_TRUE(Toasted("LevelReadFailed"));
    EXPECT_EQ(rig.board->CurrentLevel(), 7);
    EXPECT_FALSE(rig.board->Blocks().empty());
    // The root is static and points into a temporary folder that goes away with this test, so it
    // is set back.
    game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
}

TEST_F(ResultWindowsTest, PauseTogglesReplaysForALifeAndLeavesWithItsConfirmation) {
    game::LevelData five = ReadLevel(5);
    rig.board->Init(five);
    manager->ShowPauseDialog([] {});
    Settle();
    auto* w = Active<game::WindowPaused>();
    ASSERT_NE(w, nullptr);
    Shot("window-paused");
    // The starting state is read and not assumed. Two toggles must flip it and bring it back, and
    // the stored flag has to agree with the icon in between.
    const bool muted = w->MusicOff->activeSelf();
    w->SetMusic();
    EXPECT_NE(w->MusicOff->activeSelf(), muted);
    EXPECT_EQ(game::WindowPaused::Muted(game::DataStoreKey::MuteMusic), !muted);
    w->SetMusic();
    EXPECT_EQ(w->MusicOff->activeSelf(), muted);

    const int lives = game::LivesHelper::GetLifeCount();
    // A replay passes through two more windows: first the confirmation, then the pre-level window
    // for the same level.
    w->RePlay();
    Settle();
    auto* back = Active<game::WindowBack>();
    ASSERT_NE(back, nullptr);
    Shot("window-back");
    back->OkClicked();
    Settle();
    // One life for the replay, taken at the pre-level window's Play, not at the confirmation.
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), lives);
    auto* start = Active<game::WindowStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Level, 5);
    start->Play();
    Settle();
    EXPECT_EQ(game::LivesHelper::GetLifeCount(), lives - 1);

    // Leaving past level index 35 ends the win streak.
    game::UserLevelDataHelper::UnlockLevel(37, false);
    // Starts from a streak of 4, so the 0 at the end must have been written by leaving.
    game::StoredPrefs::SetInt("SucceedIndex", 4);
    manager->ShowPauseDialog([] {});
    Settle();
    Active<game::WindowPaused>()->LeaveLevel();
    Settle();
    Active<game::WindowBack>()->OkClicked();
    Settle();
    EXPECT_EQ(manager->ActiveDialog(), nullptr);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(game::StoredPrefs::GetInt("SucceedIndex", -1), 0);
}

TEST_F(ResultWindowsTest, ConfirmShowsThePriceAndScalesThePicture) {
    // The scale is the limit divided by the longer side: 150 / 300 is 0.5. A small picture is
    // enlarged, as 150 / 75 gives 2.
    EXPECT_FLOAT_EQ(game::WindowConfirm::FitScale(300.f, 150.f, 150.f), 0.5f);
    EXPECT_FLOAT_EQ(game::WindowConfirm::FitScale(75.f, 75.f, 150.f), 2.f);
    int ok = 0, cancel = 0;
    // The cancel handler comes before the ok handler in this call, unlike in the other Show calls
    // of these tests.
    manager->ShowConfirmDialog(
        InventoryItemType::Hammer, [&] { ++cancel; }, [&] { ++ok; });
    Settle();
    auto* w = Active<game::WindowConfirm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DiamondText->text(), "x100");
    w->CancelClicked();
    // Only the first answer counts: an Ok that follows the Cancel, before any frame has run, must
    // not reach its handler.
    w->OkClicked();
    Settle();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
}

// The log keeps the order of the calls, so it shows that the third action runs last, and that only
// the pressed button's handler ran before it.
TEST_F(ResultWindowsTest, RateUsRunsItsCancelActionAfterEitherButtonsHandlers) {
    for (const bool ok : {true, false}) {
        std::vector<std::string> log;
        manager->ShowRateUsDialog([&] { log.push_back("ok"); }, [&] { log.push_back("cancel"); },
                                  [&] { log.push_back("after"); });
        Settle();
        auto* w = Active<game::WindowRate>();
        ASSERT_NE(w, nullptr);
        if (ok) {
            Shot("window-rate");
        }
        ok ? w->OkClicked() : w->CancelClicked();
        Settle();
        EXPECT_EQ(log, (std::vector<std::string>{ok ? "ok" : "cancel", "after"}));
    }
}

TEST_F(ResultWindowsTest, BoosterTutorialShowsThePictureOfItsBoosterOnly) {
    game::BoosterTutorialDialog* card = nullptr;
    std::vector<engine::GameObject*> pictures;
    // The card is put together by hand inside the engine's Build call, and the pointers to its
    // parts are kept for the checks afterwards.
    frames.engine().Build([&] {
        engine::GameObject* root = engine::GameObject::CreateUI("Card");
        card = root->AddComponent<game::BoosterTutorialDialog>();
        // Goes over the addresses of the card's four picture fields, so each gets an object of its
        // own. The order fixes the indexes below: 2 is the laser ball.
        for (auto* slot : {&card->HammerTutorail, &card->DoubleBallTutorial, &card->LaserBallTutorial,
                           &card->ThunderBallTutorial}) {
            pictures.push_back(engine::GameObject::CreateUI("Picture", root->transform()));
            *slot = pictures.back();
        }
    });
    card->ArrangePopup("Laser", "Hits a row", InventoryItemType::LaserBall);
    EXPECT_EQ((std::vector<bool>{pictures[0]->activeSelf(), pictures[1]->activeSelf(),
                                 pictures[2]->activeSelf(), pictures[3]->activeSelf()}),
              (std::vector<bool>{false, false, true, false}));
    card->ArrangePopup("Coins", "", InventoryItemType::Coin);  // not a booster: the pictures stay
    EXPECT_TRUE(pictures[2]->activeSelf());
}

}  // namespace
}  // namespace windows_test
