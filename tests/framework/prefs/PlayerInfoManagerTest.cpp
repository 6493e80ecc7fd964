/*
 * Checks the time and count rules that decide when ads, award videos, the rating dialog and
 * check-in gifts are offered. PlayerInfoManager is static and keeps its marks in stored
 * preferences, so the fixture gives each test its own directory and replaces the clock with its
 * own time. A test typically leaves a mark with an Update function, moves the time and asks the
 * matching Can function. Tests whose answer depends on the SDK call Plugin before asking.
 */
#include "game/framework/prefs/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/PlayerPrefsEncrypt.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::PlayerInfoManager;
using game::PlayerPrefsEncrypt;

class PlayerInfoManagerTest : public ::testing::Test {
protected:
    PlayerInfoManagerTest() {
        game::LogManager::Shutdown();
        game::LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        // The clock captures this fixture, so the destructor has to reset it before the fixture
        // goes away.
        PlayerInfoManager::SetClock([this] { return now; });
    }
    ~PlayerInfoManagerTest() override {
        PlayerInfoManager::SetClock(nullptr);
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        // The engine and its objects go before the platform is unbound and the stores are closed.
        frames.reset();
        game::VellGameSDK::BindPlatform(nullptr);
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
    }
    void Offline(bool offline) {
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, offline ? "true" : "false");
    }
    // A plug-in bridge whose stand-in answers the queries as scripted.
    void Plugin(engine::DesktopPluginScript script) {
        // The factory holds its own copy of the script, so the caller's may go out of scope. The
        // platform is bound before the component that uses it is created.
        game::VellGameSDK::BindPlatform(
            [this, script] { return std::make_unique<engine::DesktopVellPlugin>(dir.path(), script); });
        frames->engine().Build(
            [] { engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>(); });
    }
    // Moves only the clock given to PlayerInfoManager; no frame is run.
    void Pass(double seconds) { now = now.AddSeconds(seconds); }

    // Declared before frames, so the directory is removed after the engine is gone.
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::FrameStepper> frames = std::make_unique<testing_support::FrameStepper>();
    // A fixed local time, from which day keys such as 20261227 follow.
    DateTime now{2026, 12, 27, 10, 0, 0, 0, DateTimeKind::Local};
};

TEST_F(PlayerInfoManagerTest, EndOfLevelInterstitialWaits900SecondsOr2700ForAPayer) {
    struct Case {
        bool payer;
        double interval;
    };
    for (const Case c : {Case{false, 900}, Case{true, 2700}}) {
        SCOPED_TRACE(c.payer ? "payer" : "non-payer");
        // The second round needs clean marks and a new engine; otherwise the first round's mark
        // and SDK object would still be there.
        game::StoredPrefs::DeleteAll();
        frames.reset();
        frames = std::make_unique<testing_support::FrameStepper>();
        engine::DesktopPluginScript script;
        script.payUser = c.payer;
        Plugin(script);
        Offline(true);
        // Being offline refuses the ad although no mark exists yet; the same state online allows
        // it.
        EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
        Offline(false);
        EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());
        PlayerInfoManager::UpdateShowFullAdsAtEndGame();
        // One second short, 899 or 2699, still refuses, and two more give 901 or 2701. The exact
        // interval itself is left untested.
        Pass(c.interval - 1);
        EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
        Pass(2);
        EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    }
}

TEST_F(PlayerInfoManagerTest, DayCountersCountPerLocalDay) {
    PlayerInfoManager::UpdateWatchReviveVideoTime();
    PlayerInfoManager::UpdateWatchReviveVideoTime();
    // The value joins the day and its count with a colon, so two updates on the 27th give
    // 20261227:2.
    EXPECT_EQ(PlayerPrefsEncrypt::GetString("revive_by_video_number"), "20261227:2");
    // Called with 0, this serves as a read of the count for the day.
    EXPECT_EQ(PlayerInfoManager::UpdateReviveByVideoNumber(0), 2);
    // 86400 seconds lead to the next day, where the count starts again at 1 instead of going on to
    // 3.
    Pass(86400);
    PlayerInfoManager::UpdateWatchReviveVideoTime();
    EXPECT_EQ(PlayerPrefsEncrypt::GetString("revive_by_video_number"), "20261228:1");
}

TEST_F(PlayerInfoManagerTest, EditedOrBrokenPreferencesReadAsZeroAndNeverThrow) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Covers a count that is no number, text without a colon, a time that is no number, one too
    // long for 64 bits, digits with a trailing letter, and empty text.
    for (const Case c :
         {Case{"revive_by_video_number", "20261227:many"}, Case{"revive_by_video_number", "junk"},
          Case{"last_show_full_ads_at_end_game_time", "yesterday"},
          Case{"last_show_full_ads_at_end_game_time", "99999999999999999999999"},
          Case{"LoadingVideoAdFailed", "3x"}, Case{"show_rate_dialog_number", ""}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // Written straight to StoredPrefs, because SetInt could only store a well-formed number.
        game::StoredPrefs::SetString(c.key, c.text);
        EXPECT_NO_THROW({
            EXPECT_EQ(PlayerInfoManager::UpdateReviveByVideoNumber(0), 0);
            EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());  // a broken mark is long ago
            EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
            PlayerInfoManager::CanShowWatchVideo();
        });
        game::StoredPrefs::DeleteAll();
    }
    // A missing key gives the caller's default. A key that exists but cannot be read gives 0,
    // neither the default nor the leading 12.
    EXPECT_EQ(PlayerPrefsEncrypt::GetInt("absent", 7), 7);
    game::StoredPrefs::SetString("n", "12abc");
    EXPECT_EQ(PlayerPrefsEncrypt::GetInt("n", 7), 0);
}

TEST_F(PlayerInfoManagerTest, DailyAwardComparesOnlyTheDayOfTheMonth) {
    EXPECT_TRUE(PlayerInfoManager::CanWatchDailyAwardVideo());
    now = DateTime(2026, 11, 5, 9, 0, 0, 0, DateTimeKind::Local);
    PlayerInfoManager::UpdateWatchDailyAwardVideoTime();
    // Both dates have day number 5, so the award counts as taken although a month has passed. One
    // day later the number is 6 and it is offered again.
    now = DateTime(2026, 12, 5, 20, 0, 0, 0, DateTimeKind::Local);
    EXPECT_FALSE(PlayerInfoManager::CanWatchDailyAwardVideo());
    Pass(86400);
    EXPECT_TRUE(PlayerInfoManager::CanWatchDailyAwardVideo());
    // The day would still allow the video here, so the refusal comes from being offline alone.
    Offline(true);
    EXPECT_FALSE(PlayerInfoManager::CanWatchDailyAwardVideo());
}

TEST_F(PlayerInfoManagerTest, WithoutRewardedVideosThe32ndAskFallsBackToTheInterstitial) {
    engine::DesktopPluginScript script;
    script.rewardedReady = false;
    script.interstitialReady = true;
    Plugin(script);
    for (int ask = 1; ask <= 31; ++ask) {
        ASSERT_FALSE(PlayerInfoManager::CanShowWatchVideo()) << ask;
    }
    // Ask 32 is the first to be granted. Ask 33 is refused again, so the count starts over instead
    // of staying past the limit.
    EXPECT_TRUE(PlayerInfoManager::CanShowWatchVideo());
    EXPECT_FALSE(PlayerInfoManager::CanShowWatchVideo());
}

TEST_F(PlayerInfoManagerTest, RateDialogSpacingGrowsWithTheTimesShown) {
    EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
    PlayerInfoManager::UpdateShowRateDialogTime();
    // One second short of three hours refuses; the two seconds added next bring the total to
    // 10801, which is enough.
    Pass(10799);
    EXPECT_FALSE(PlayerInfoManager::CanShowRateDialog());
    Pass(2);
    EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
    // With the count at 1, the same 10801 seconds no longer suffice, but 21601 do.
    PlayerPrefsEncrypt::SetInt("show_rate_dialog_number", 1);
    EXPECT_FALSE(PlayerInfoManager::CanShowRateDialog());
    Pass(10800);
    EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
}

TEST_F(PlayerInfoManagerTest, CheckInMarksCountThisMonthAndTheThirdGiftBoxClearsLastMonth) {
    // The two check-ins lie one day apart on either side of a month's end. The total counts
    // December alone and is 1, although the November mark can still be read.
    now = DateTime(2026, 11, 30, 12, 0, 0, 0, DateTimeKind::Local);
    PlayerInfoManager::CheckInToday();
    now = DateTime(2026, 12, 1, 12, 0, 0, 0, DateTimeKind::Local);
    PlayerInfoManager::CheckInToday();
    EXPECT_EQ(PlayerInfoManager::GetTotalCheckInDays(), 1);
    EXPECT_TRUE(PlayerInfoManager::HasCheckIn("20261130"));
    // Receiving box 3 removes the marks of the previous month and leaves those of the current one.
    PlayerInfoManager::ReceiveCheckInGiftBox(3);
    EXPECT_TRUE(PlayerInfoManager::HasReceiveCheckInGiftBox(3));
    EXPECT_FALSE(PlayerInfoManager::HasCheckIn("20261130"));
    EXPECT_TRUE(PlayerInfoManager::HasCheckIn("20261201"));
}

}  // namespace
