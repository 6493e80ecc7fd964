/*
 * Drives levels from opening to result and checks what is stored, counted, reported and shown.
 * Most tests open a level through the level manager, then raise the board's result event by hand
 * instead of playing, and run frames until the page has moved on. The plain fixture registers no
 * level windows, so the flow passes each missing one after a fixed delay and ends at the home
 * screen. Progress, inventory and save data are reached through the shared services, which SetUp
 * installs again for each test. A few rules, such as prices and names, are checked without a
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/ui/ILevelResultPrompts.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/MemoryDataService.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using level_test::LevelFlowFixture;
using T = InventoryItemType;

// Looked up on each call, because the services are installed anew for every test and a kept
// reference would outlive them.
InventoryHelper& Inventory() {
    return HelperLocator::InventoryHelper();
}

// A missing record reads as zero tries, which is how a new player starts.
int Tries(int levelNo) {
    auto tries = HelperLocator::GetIDataPersister().GetUserLevelTryCountData();
    return tries ? tries->GetTryCountForLevel(levelNo) : 0;
}

// Returns void because ASSERT needs it. A failure leaves only this helper, and the calling test
// runs on.
void ReachLevel(int levelNo) {
    UserLevelDataHelper::UnlockLevel(levelNo, true);
    ASSERT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), levelNo);
}

class LevelControllerTest : public LevelFlowFixture {};

TEST_F(LevelControllerTest, OpeningALevelWithoutItsWindowUsesALifeCountsTheTryAndBuildsTheBoard) {
    const int lives = LivesHelper::GetLifeCount();
    // No pre-level window is registered here, so the popup call starts the level itself.
    level().OpenPrelevelPopup(Level(1));
    EXPECT_TRUE(PlayPageShown());
    EXPECT_FALSE(HomeShown());
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives - 1);
    EXPECT_EQ(Tries(1), 1);
    EXPECT_FALSE(board().Blocks().empty());
    EXPECT_EQ(page().levelInfo->text(), "LEVEL 1");
    EXPECT_EQ(Records("UMStartLevel"), std::vector<std::string>{"0_1"});
    EXPECT_TRUE(LevelPlayHooks::IsPlayPageShown());
}

TEST_F(LevelControllerTest, WithoutALifeTheLevelDoesNotStart) {
    // The level is asked for in the same way as above, so the missing life alone keeps the page
    // closed and the try uncounted.
    LivesHelper::RemoveLives();
    ASSERT_EQ(LivesHelper::GetLifeCount(), 0);
    level().OpenPrelevelPopup(Level(1));
    EXPECT_FALSE(PlayPageShown());
    EXPECT_EQ(Tries(1), 0);
}

TEST_F(LevelControllerTest, GiftsComeOnceOnTheirLevelsAndNeverOnOthers) {
    struct Case {
        int level;
        std::vector<T> kinds;
    };
    // Level 12 has no gift and stands for the levels between. Its empty list makes the first call
    // return false as well.
    const std::vector<Case> cases = {{10, {T::Thunder}},   {11, {T::Timer, T::Puzzle, T::Tnt}},
                                     {15, {T::Hammer}},    {20, {T::DoubleBall}},
                                     {25, {T::LaserBall}}, {12, {}}};
    for (const auto& c : cases) {
        // Counts are taken beforehand so that the check is on the difference and not on what a new
        // player owns.
        std::vector<int> before;
        for (T kind : c.kinds) {
            before.push_back(Inventory().GetInventoryItemCount(kind));
        }
        EXPECT_EQ(level().GiveLevelStartBooster(c.level), !c.kinds.empty()) << c.level;
        EXPECT_FALSE(level().GiveLevelStartBooster(c.level)) << c.level;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            // Three of each kind after two calls: the second call returned false and must not have
            // added another three.
            EXPECT_EQ(Inventory().GetInventoryItemCount(c.kinds[i]), before[i] + 3) << c.level;
        }
    }
}

TEST_F(LevelControllerTest, AnUnreadableGiftTableStartsEmpty) {
    // A plain string stands where the table of given gifts should be. It must count as no gifts
    // given, so level 10 still pays out.
    Services::GetDataService().SetValue(DataStoreKey::BoosterGifts, engine::nrbf::Value(std::string("junk")));
    EXPECT_TRUE(level().GiveLevelStartBooster(10));
}

TEST_F(LevelControllerTest, TriesCountOnlyOnTheHighestLevelAndNeverForLeagueLevels) {
    ReachLevel(3);
    // Level 2 lies below the highest reached level, so replaying it counts nothing, while two
    // calls for level 3 count two.
    level().UpdateTryCountForLevel(2);
    EXPECT_EQ(Tries(2), 0);
    level().UpdateTryCountForLevel(3);
    level().UpdateTryCountForLevel(3);
    EXPECT_EQ(Tries(3), 2);

    // Level 10 is chosen because as an ordinary level it would count a try and give a Thunder.
    // Once it is also the highest level, only the league type can explain that neither happens.
    LevelData league = Level(10);
    league.levelType = 2;
    ReachLevel(10);
    const int thunder = Inventory().GetInventoryItemCount(T::Thunder);
    level().OpenSelectedLevel(league, false, "Automatic");
    EXPECT_EQ(Tries(10), 0);
    EXPECT_EQ(Inventory().GetInventoryItemCount(T::Thunder), thunder);
}

TEST_F(LevelControllerTest, ChosenBoostersAreTakenOnceAndTheChoiceIsEmptied) {
    Inventory().BoosterBought(T::Hammer, 2);
    // Two Hammers are owned and one is taken, leaving 1. No Tnt is owned, and the count must stay
    // at 0 and not fall below it.
    LevelManager::SelectedInGameBoosters = {T::Hammer, T::Tnt};
    level().OpenSelectedLevel(Level(1), false, "Automatic");
    EXPECT_TRUE(LevelManager::SelectedInGameBoosters.empty());
    EXPECT_EQ(Inventory().GetInventoryItemCount(T::Hammer), 1);
    EXPECT_EQ(Inventory().GetInventoryItemCount(T::Tnt), 0);
}

TEST_F(LevelControllerTest, DailyCountersMoveFromLevelFortyAndAClaimedTaskStaysClaimed) {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // One level short of the threshold, so the same calls that count further down must leave the
    // history at zero.
    ReachLevel(39);
    level().UpdateBlockCount();
    LevelPlayHooks::UpdateWatchRewardAdsCount(true);
    EXPECT_EQ(persister.GetSaveData()->TaskHistoryBrick, 0);
    EXPECT_EQ(persister.GetSaveData()->TaskHistoryAds, 0);

    ReachLevel(40);
    auto record = persister.GetSaveData();
    // Minus one marks a task whose reward was claimed. The daily counter must keep that mark while
    // the history counter goes on from 0 to 1.
    record->TaskBooster = -1;
    persister.SetSaveData(record, true);
    level().UpdateBlockCount();
    level().UpdateUsedBoosterCount(T::Hammer);
    LevelPlayHooks::UpdateWatchRewardAdsCount(true);
    // An advertisement that was not watched to a reward adds nothing, so the two calls give 1.
    LevelPlayHooks::UpdateWatchRewardAdsCount(false);
    record = persister.GetSaveData();
    EXPECT_EQ(record->TaskBrick, 1);
    EXPECT_EQ(record->TaskHistoryBrick, 1);
    EXPECT_EQ(record->TaskBooster, -1);
    EXPECT_EQ(record->TaskHistoryBooster, 1);
    EXPECT_EQ(record->TaskAds, 1);
    EXPECT_EQ(record->TaskHistoryAds, 1);
}

TEST_F(LevelControllerTest, TheResetHookClearsTheLastPlayedRecord) {
    // The statics are first given values that differ from their cleared ones, so the checks cannot
    // pass by chance.
    LevelManager::LastPlayedLevel = 7;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelType = LevelProgressType::League;
    LevelPlayServices::ResetLastPlayedData();
    EXPECT_EQ(LevelManager::LastPlayedLevel, 0);
    EXPECT_FALSE(LevelManager::LastPlayedLevelWon);
    EXPECT_EQ(LevelManager::LastPlayedLevelType, LevelProgressType::Default);
}

TEST(LevelControllerNamesTest, CrashEffectsFollowTheBallSkin) {
    // The cases mark the edges of the range: 2 and 27 have effects of their own, 1 and 28 fall
    // back to the plain one. A leading zero or a suffix that is no number falls back too, so a
    // skin name is never turned into an effect that fails to exist.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "BlockCrash"},
        {"ball-skin1", "BlockCrash"},
        {"ball-skin2", "BlockCrash_ball-skin2"},
        {"ball-skin27", "BlockCrash_ball-skin27"},
        {"ball-skin28", "BlockCrash"},
        {"ball-skin02", "BlockCrash"},
        {"ball-skinx", "BlockCrash"},
    };
    for (const auto& [skin, effect] : cases) {
        EXPECT_EQ(LevelManager::BlockCrashNameFor(skin), effect) << skin;
    }
}

class PlayPageTest : public LevelFlowFixture {};

TEST_F(PlayPageTest, AWonLevelIsStoredReportedOnceAndTheRoadEndsHome) {
    const int lives = LivesHelper::GetLifeCount();
    level().OpenPrelevelPopup(Level(1));
    // Raises the event that the board sends at the end of play, here a win with two stars. The
    // page must be open first, since it listens only while a level is on.
    board().OnGameResult.Invoke(true, 2);
    // Stored at once, before any advertisement or window.
    const UserLevelData stored = UserLevelDataHelper::GetDataOfLevel(1);
    EXPECT_TRUE(stored.IsPassed);
    EXPECT_EQ(stored.StarsWon, 2);
    EXPECT_FALSE(stored.IsSynced);
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(2).IsUnLocked);
    // The start took one life and the win gives it back, so the count equals the one before the
    // level.
    EXPECT_EQ(LivesHelper::GetLifeCount(), lives);
    EXPECT_EQ(LevelManager::LastPlayedLevelStarsWon, 2);

    // No win window is registered, so the page waits out the delay and goes on. The extra 0.2 s is
    // a margin for the frames around it.
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(PlayPageShown());
    EXPECT_TRUE(board().Blocks().empty());
    // One start and one finish, both with the name "0_1", show that the road home reported nothing
    // twice.
    EXPECT_EQ(Records("UMStartLevel"), std::vector<std::string>{"0_1"});
    EXPECT_EQ(Records("UMFinishLevel"), std::vector<std::string>{"0_1"});
    EXPECT_TRUE(Records("UMFailLevel").empty());
    // The power gauge reports a ready video at the level start.
    EXPECT_EQ(Records("UMEvent"), (std::vector<std::string>{"BoosterVideoLoaded", "LevelQuality", "LevelInfo",
                                                            "af_level1_clear"}));
    // Offline, the exit batch does not go through: the level stays marked for the next sync.
    EXPECT_FALSE(UserLevelDataHelper::GetDataOfLevel(1).IsSynced);
}

// The home screen's rate prompt, held open until the test closes it.
class HeldRatePrompt final : public ILevelResultPrompts {
public:
    // Registers its own address, so it must live as long as the level flow may ask. The destructor
    // takes it back before TearDown.
    HeldRatePrompt() { Register(this); }
    ~HeldRatePrompt() override { Unregister(this); }
    bool AutoRate(int level, Action cancel) override {
        asked.push_back(level);
        // Keeps the callback instead of calling it, which holds the flow open until the test calls
        // close itself.
        close = std::move(cancel);
        // Tells the caller whether a prompt is really up. On false the flow must not wait for the
        // callback.
        return show;
    }
    bool show = true;
    std::vector<int> asked;
    Action close;
};

TEST_F(PlayPageTest, AFirstClearAsksForARatingAndTheWinWindowWaitsForItsClose) {
    HeldRatePrompt prompt;
    level().OpenPrelevelPopup(Level(1));
    board().OnGameResult.Invoke(true, 2);
    // The same wait that led home without a prompt. Home staying hidden shows that the open prompt
    // is what holds the flow.
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_EQ(prompt.asked, std::vector<int>{1});
    EXPECT_FALSE(HomeShown());

    ASSERT_TRUE(prompt.close);
    prompt.close();
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_TRUE(HomeShown());
    // Still a single entry: closing the prompt goes on to the win window and does not ask again.
    EXPECT_EQ(prompt.asked, std::vector<int>{1});
}

TEST_F(PlayPageTest, AReplayOrAPromptNotShownGoesStraightToTheWinWindow) {
    HeldRatePrompt prompt;
    prompt.show = false;
    level().OpenPrelevelPopup(Level(1));
    board().OnGameResult.Invoke(true, 2);
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_EQ(prompt.asked, std::vector<int>{1});
    EXPECT_TRUE(HomeShown());

    // The prompt would now be shown if asked. Level 1 is already passed, so the replay must not
    // ask at all, even with more stars.
    prompt.show = true;
    prompt.asked.clear();
    level().OpenPrelevelPopup(Level(1));
    board().OnGameResult.Invoke(true, 3);
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(HomeShown());
}

TEST_F(PlayPageTest, ATenthLevelsCoinsAreStoredWithItsStarsBeforeTheAdvertisementCloses) {
    ReachLevel(10);
    // Starting from zero makes the 20 coins read at the end those of this one win.
    Inventory().SetInventoryItemCount(InventoryItemType::Coin, 0);
    game::HelperLocator::GetNotificationCenter().TriggerFirstTimeSave();
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");  // the advertisement is due
    // The end-of-level advertisement stays up for the rest of the test, as when the game dies under it.
    auto* plugin = dynamic_cast<engine::DesktopVellPlugin*>(game::VellGameSDK::Instance()->Plugin());
    // The held answer below needs the desktop plug-in, so the test stops here if another one is in
    // place.
    ASSERT_NE(plugin, nullptr);
    engine::DesktopPluginScript held = plugin->Script();
    // Ten minutes, against the two seconds that are run below, so the answer cannot come during
    // the test.
    held.answerDelayMs = 600000;
    plugin->SetScript(held);
    level().OpenPrelevelPopup(Level(10));
    board().OnGameResult.Invoke(true, 2);
    frames.Run(2.0);
    // Shows that the advertisement was really asked for. Without it the test would prove nothing
    // about saving before it closes.
    ASSERT_EQ(Records("ShowInterstitial").size(), 1u);

    auto& saver = dynamic_cast<game::DataPersister&>(game::HelperLocator::GetIDataPersister());
    // Saving may still be under way. The copy is taken only once the write is complete, or it
    // could catch the older state.
    saver.WaitForPendingWrite();
    testing_support::TempDir copy;
    testing_support::CopyAsKilled(dir.path(), copy.path());
    engine::Preferences prefs(copy.path() / "prefs.json");
    testing_support::MemoryDataService store;
    // A second persister reads the copied folder with its own preferences and an in-memory store,
    // so nothing held by the running game can hide a value that never reached the disk.
    game::DataPersister restarted(copy.path().string(),
                                  game::DataPersister::Platform{&prefs, nullptr, &store});
    EXPECT_EQ(restarted.GetInventory()[InventoryItemType::Coin], 20);
    EXPECT_EQ(restarted.GetSaveData()->LevelGet, 9);
}

TEST_F(PlayPageTest, AReplayKeepsTheBetterStarsAndCountsNoSuccess) {
    // Level 40 opens the daily counters, so a count of zero at the end is due to the replay and
    // not to a low level.
    ReachLevel(40);
    // Level 5 is stored as passed with three stars and a score of 900. The one-star win below must
    // lower neither.
    UserLevelDataHelper::SetDataOfLevel(5, UserLevelData(5, 3, 900, true, true, true), true);
    StoredPrefs::SetInt(PlayPage::kSucceedIndexKey, 4);
    level().OpenPrelevelPopup(Level(5));
    board().OnGameResult.Invoke(true, 1);
    const UserLevelData stored = UserLevelDataHelper::GetDataOfLevel(5);
    EXPECT_EQ(stored.StarsWon, 3);
    EXPECT_EQ(stored.Score, 900);
    EXPECT_EQ(LevelManager::LastPlayedLevelStarsWon, 0);
    EXPECT_EQ(StoredPrefs::GetInt(PlayPage::kSucceedIndexKey), 4);
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetSaveData()->TaskHistoryLevel, 0);
}

TEST_F(PlayPageTest, AFirstClearPastLevelThirtySixCountsTheStreakAndTheDailyTask) {
    // Level 40 meets both conditions at once: past 36 for the streak, which goes from 4 to 5, and
    // far enough for the daily task.
    ReachLevel(40);
    StoredPrefs::SetInt(PlayPage::kSucceedIndexKey, 4);
    level().OpenPrelevelPopup(Level(40));
    board().OnGameResult.Invoke(true, 3);
    EXPECT_EQ(StoredPrefs::GetInt(PlayPage::kSucceedIndexKey), 5);
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetSaveData()->TaskHistoryLevel, 1);
    EXPECT_TRUE(UserLevelDataHelper::GetDataOfLevel(41).IsUnLocked);
}

TEST_F(PlayPageTest, ALostLevelGivesUpWithoutItsWindowsAndResetsTheStreakPastLevelThirtySix) {
    // The first level past the limit. The next loss test takes 36, the last one where the streak
    // is kept.
    ReachLevel(37);
    StoredPrefs::SetInt(PlayPage::kSucceedIndexKey, 6);
    level().OpenPrelevelPopup(Level(37));
    board().OnGameResult.Invoke(false, 0);
    // A loss passes two missing windows one after the other, so the delay is counted twice.
    frames.Run(2 * PlayPage::kMissingWindowDelay + 0.3);
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(StoredPrefs::GetInt(PlayPage::kSucceedIndexKey), 0);
    EXPECT_EQ(Records("UMFailLevel"), std::vector<std::string>{"0_37"});
    EXPECT_TRUE(Records("UMFinishLevel").empty());
    EXPECT_FALSE(UserLevelDataHelper::GetDataOfLevel(37).IsPassed);
}

TEST_F(PlayPageTest, ALossAtLevelThirtySixOrBelowLeavesTheStreakAlone) {
    ReachLevel(36);
    StoredPrefs::SetInt(PlayPage::kSucceedIndexKey, 6);
    level().OpenPrelevelPopup(Level(36));
    board().OnGameResult.Invoke(false, 0);
    frames.Run(2 * PlayPage::kMissingWindowDelay + 0.3);
    // The stored 6 survives the same loss that sets it to 0 one level higher.
    EXPECT_EQ(StoredPrefs::GetInt(PlayPage::kSucceedIndexKey), 6);
}

TEST_F(PlayPageTest, LeavingMidLevelReportsOneFailureAndReleasesTheBoard) {
    level().OpenPrelevelPopup(Level(2));
    canvas().LevelExitConfirmed();
    // The second call finds the level already left and must not report another failure.
    canvas().LevelExitConfirmed();
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(Records("UMFailLevel"), std::vector<std::string>{"0_2"});
    EXPECT_TRUE(board().Blocks().empty());
    // A released board's result no longer reaches the page.
    EXPECT_TRUE(board().OnGameResult.Empty());
}

TEST_F(PlayPageTest, EnteringResetsTheReviveCountersAndShowsTheHud) {
    auto record = HelperLocator::GetIDataPersister().GetSaveData();
    record->ResDiamondCount = 2;
    record->ResAdsCount = 1;
    HelperLocator::GetIDataPersister().SetSaveData(record, true);
    // One coin below the undo price of 200, so the button must be off. At exactly 200 it must be
    // on.
    Inventory().SetBalance(199, true);
    level().OpenPrelevelPopup(Level(3));
    record = HelperLocator::GetIDataPersister().GetSaveData();
    EXPECT_EQ(record->ResDiamondCount, 0);
    EXPECT_EQ(record->ResAdsCount, 0);
    EXPECT_EQ(page().coinText->text(), "199");
    EXPECT_EQ(page().textUndoCost->text(), "200");
    EXPECT_FALSE(page().btnUndo->interactable());
    Inventory().SetBalance(200, true);
    // Called by hand so that the page takes up the new balance before the button is looked at
    // again.
    page().OnUpdateCoin();
    EXPECT_TRUE(page().btnUndo->interactable());
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix "x". Otherwise the result would be npos.
    EXPECT_EQ(page().ballText->text().rfind("x", 0), 0u);
}

TEST_F(PlayPageTest, TheBallCountShowsItsBonus) {
    level().OpenPrelevelPopup(Level(1));
    // A bonus of zero or less is left out of the text; 12 balls with a bonus of 3 read "x12+3".
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {10, 0, "x10"}, {10, -1, "x10"}, {12, 3, "x12+3"}};
    for (const auto& [count, bonus, text] : cases) {
        page().UpdateBallCount(count, bonus);
        EXPECT_EQ(page().ballText->text(), text);
    }
}

TEST_F(PlayPageTest, TheLastLevelsNextButtonLeadsHome) {
    ReachLevel(200);
    level().OpenPrelevelPopup(Level(200));
    board().OnGameResult.Invoke(true, 3);
    frames.Run(PlayPage::kMissingWindowDelay + 0.2);
    EXPECT_TRUE(HomeShown());
    // Winning the last level must not unlock a level 201.
    EXPECT_EQ(UserLevelDataHelper::GetMaxReachedCoreLevel(), 200);
}

TEST_F(PlayPageTest, ThePlayButtonPastTheLastLevelOpensTheHighestCoreLevel) {
    ReachLevel(200);
    // Storing level 200 as passed moves the leaderboard level to 201, for which there is no level
    // to open. The play button must fall back to 200.
    UserLevelDataHelper::SetDataOfLevel(200, UserLevelData(200, 3, 10, true, true, false), true);
    ASSERT_EQ(UserLevelDataHelper::GetLeaderboardLevel(), 201);
    canvas().OnPlayLevelButtonPressed();
    ASSERT_TRUE(level().CurrentLevelData.has_value());
    EXPECT_EQ(level().CurrentLevelData->LevelNo(), 200);
}

TEST(PlayPageRulesTest, RevivePricesFollowTheTableAndAStoredCountIsClamped) {
    // The prices are 100, 150 and 200 for none, one and two revives bought. A count of 5 takes the
    // last price and a count of -7 the first, so a damaged stored count never reads outside the
    // table.
    const std::vector<std::pair<int, int>> cases = {{0, 100}, {1, 150}, {2, 200}, {5, 200}, {-7, 100}};
    for (const auto& [bought, price] : cases) {
        EXPECT_EQ(PlayPage::RevivePrice(bought), price) << bought;
    }
}

TEST(PlayPageRulesTest, LevelQualityIsAHundredSignedByTheResult) {
    EXPECT_EQ(PlayPage::LevelQuality(true, 500, 900, 0, 10), 100);
    // A win is not capped at a hundred: 2000 with 900 gives 200, while 500 with 900 stays at 100.
    // The last case has zero as its final number and must still give -100.
    EXPECT_EQ(PlayPage::LevelQuality(true, 2000, 900, 0, 10), 200);
    EXPECT_EQ(PlayPage::LevelQuality(false, 0, 0, 3, 10), -100);
    EXPECT_EQ(PlayPage::LevelQuality(false, 0, 0, 3, 0), -100);
}

TEST(PlayPageRulesTest, LevelNamesJoinTypeAndNumber) {
    LevelData level;
    // The index counts from zero, so 11 becomes number 12 in the name.
    level.index = 11;
    EXPECT_EQ(PlayPage::LevelName(level), "0_12");
    level.levelType = 2;
    EXPECT_EQ(PlayPage::LevelName(level), "2_12");
}

TEST_F(PlayPageTest, TheExitBatchOfAMissingLevelCountsAsADefaultLevel) {
    // The batch is made by a static method that reads the level from the manager. With none set it
    // must not fail, and it takes the default road with progress and inventory.
    level().CurrentLevelData.reset();
    auto list = CanvasManager::CreateEndGameCommands();
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(list->HasCommand("synchronize_progress"));
    EXPECT_TRUE(list->HasCommand("sync_inventory"));
}

TEST_F(PlayPageTest, TheExitBatchOfALeagueLevelSyncsOnlyTheInventory) {
    LevelData league = Level(3);
    league.levelType = 2;
    level().CurrentLevelData = league;
    auto list = CanvasManager::CreateEndGameCommands();
    // A count of one with the inventory command present means that progress is left out.
    EXPECT_EQ(list->Count(), 1);
    EXPECT_TRUE(list->HasCommand("sync_inventory"));
}

}  // namespace
}  // namespace game
