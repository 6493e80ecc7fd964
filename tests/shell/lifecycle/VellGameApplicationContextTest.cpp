/*
 * Checks what the application context does when the app loses focus, regains it or quits: which
 * local notifications it schedules, when it cancels them and when it saves. A desktop plugin
 * stands in for the platform and writes its calls to a record file in the test's folder, which the
 * tests read back. Delays depend on the hour of the day, so the time zone is forced to UTC and the
 * device clock is moved to a chosen time before the context is made. A table covers the lives and
 * night rules, and the later tests cover the order of focus events, the switch, missing texts and
 * the night helpers alone.
 */
#include "game/shell/lifecycle/VellGameApplicationContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/android/DesktopNotifier.h"
#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/services/inventory/EconomyFixture.h"

using namespace game;

namespace {

using Scheduled = std::map<int, int>;  // id -> delay in seconds

constexpr int kHour = 3600;
constexpr int kDay = 86400;
constexpr int kWeek = 604800;

// Local time is UTC here, so the clock's hours are the notifications' hours.
class UtcZone {
public:
    UtcZone() {
        const char* tz = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        saved_ = tz ? tz : "";
        // Kept apart from the text so that a TZ that was unset is removed again, not left behind
        // as an empty string.
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library takes the changed variable over for local time with this call.
        tzset();
    }
    ~UtcZone() {
        if (hadTz_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

class ApplicationContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogManager::SetDataFolder(economy.dir.path());
        LogManager::SetLogToConsole(true);
        StoredPrefs::Open(economy.dir.path());
        Constants::SimulationModeIsActive = true;
        // The factory and the notifier's clock both capture this fixture, so TearDown has to
        // unbind the platform before the fixture is destroyed.
        VellGameSDK::BindPlatform([this] {
            auto made = std::make_unique<engine::DesktopVellPlugin>(economy.dir.path(),
                                                                    engine::DesktopPluginScript{});
            // Due times on the test's clock.
            made->Notifier().SetClock([this] { return economy.clock.utc().ToUnixSeconds(); });
            return made;
        });
        ASSERT_NE(VellGameSDK::Create(), nullptr);
    }
    void TearDown() override {
        VellGameSDK::BindPlatform(nullptr);
        StoredPrefs::Close();
        LogManager::Shutdown();
        LogManager::SetLogToConsole(false);
    }
    // Sets the device clock to a time of 10 March 2024.
    void At(int hour, int minute) {
        // ShiftDevice takes an offset in seconds, so the distance from the present test time is
        // passed. With the clock at 10:00, At(12, 0) shifts by 7200, and a second call starts from
        // the time already shifted.
        economy.clock.ShiftDevice(
            (engine::DateTime(2024, 3, 10, hour, minute, 0, 0, engine::DateTimeKind::Utc) -
             economy.clock.utc())
                .TotalSeconds());
    }
    // Creating the context already opens the first focus session and cancels old notifications, so
    // tests set the clock and the lives before calling this where they matter.
    VellGameApplicationContext* MakeContext() {
        VellGameApplicationContext* context = nullptr;
        economy.frames.engine().Build([&] {
            context =
                engine::GameObject::Create("QuilletAppContext")->AddComponent<VellGameApplicationContext>();
        });
        return context;
    }
    // The record file only grows: cancelling a notification adds a record and leaves the earlier
    // ones. Counts from here are therefore totals since SetUp.
    std::vector<nlohmann::json> Records(const std::string& call) const {
        return engine::PluginRecords::Read(economy.dir / engine::PluginRecords::kFileName, call);
    }
    // Maps each id to its delay. If an id was scheduled twice, the later record wins, so tests
    // that look for repeats count the records instead.
    Scheduled Notifications() const {
        Scheduled out;
        for (const auto& r : Records("CreateLocalNotification")) {
            out[r["id"].get<int>()] = r["delay"].get<int>();
        }
        return out;
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& [level, line] : console.Lines()) {
            // A line counts once, however often the text occurs in it.
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Declared first, so UTC is in force before the other members are built and is undone after
    // they are gone.
    UtcZone zone;
    economy_test::EconomyFixture economy;
    log_test::ConsoleCapture console;
};

struct TimeCase {
    const char* name;
    int hour, minute;
    // Lives spent before the focus loss. From the rows, one life comes back in 1800 s and five
    // spent lives leave none.
    int livesUsed;
    // 0 means that unlimited lives are not switched on at all.
    double unlimitedHours;
    // Compared as a whole map, so a notification too many fails just like a missing one or a wrong
    // delay.
    Scheduled expected;
};

// Joins the fixture with the table row. Each row runs as its own test on a new fixture object.
class NotificationTimes : public ApplicationContextTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NotificationTimes, AFocusLossSchedulesByTheLivesClockOutOfTheNight) {
    const TimeCase& c = GetParam();
    At(c.hour, c.minute);
    for (int i = 0; i < c.livesUsed; ++i) {
        ASSERT_TRUE(LivesHelper::UseLive());
    }
    if (c.unlimitedHours > 0) {
        LivesHelper::ActivateUnlimitedLives(c.unlimitedHours);
    }
    // No focus gain has to be sent first, since a new context already counts as focused.
    MakeContext()->OnApplicationFocus(false);
    EXPECT_EQ(Notifications(), c.expected);
    for (const auto& r : Records("CreateLocalNotification")) {
        EXPECT_FALSE(r["message"].get<std::string>().empty());
        EXPECT_FALSE(r["useSound"].get<bool>());
        EXPECT_FALSE(r["useVibration"].get<bool>());
    }
}

// Ids 1 and 8 come a day and a week later, and id 2 when the lives are full; at night these move
// to the morning. Id 5 comes 5 s after the next life when none is left, and id 10 an hour before
// unlimited lives end; at night these are left out. For example, at 01:40 the one-day reminder
// falls on 01:40 and moves 8 hours to 09:40.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationTimes,
    ::testing::Values(
        // 22:30 the next day is allowed; lives full at 23:00 are not moved; lives left: no id 5.
        TimeCase{"LateEveningFullIn30Minutes", 22, 30, 1, 0, {{1, kDay}, {2, 1800}, {8, kWeek}}},
        // Lives full at 02:10 wait for 09:10; the reminders move hour by hour to 09:40.
        TimeCase{"FullAtTenPastTwo",
                 1,
                 40,
                 1,
                 0,
                 {{1, kDay + 8 * kHour}, {2, 1800 + 7 * kHour}, {8, kWeek + 8 * kHour}}},
        TimeCase{"ReminderAtTwentyPastThree", 3, 20, 0, 0, {{1, kDay + 6 * kHour}, {8, kWeek + 6 * kHour}}},
        TimeCase{"NoLivesAtNoon", 12, 0, 5, 0, {{1, kDay}, {2, 5 * 1800}, {5, 1805}, {8, kWeek}}},
        // The next life at 00:10 is not announced; full lives at 02:10 move to 09:10.
        TimeCase{"NoLivesLateAtNight", 23, 40, 5, 0, {{1, kDay}, {2, 5 * 1800 + 7 * kHour}, {8, kWeek}}},
        TimeCase{"UnlimitedForTwoHours", 12, 0, 0, 2.0, {{1, kDay}, {8, kWeek}, {10, kHour}}},
        TimeCase{"UnlimitedForExactlyAnHour", 12, 0, 0, 1.0, {{1, kDay}, {8, kWeek}}},
        // The hour left would start at midnight.
        TimeCase{"UnlimitedEndingAtOne", 23, 0, 0, 2.0, {{1, kDay}, {8, kWeek}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationContextTest, FocusChangesCancelScheduleAndSaveOncePerAwayPeriod) {
    At(12, 0);
    auto* context = MakeContext();
    EXPECT_EQ(HelperLocator::SessionDataHelper().FocusSessionId, 1);
    EXPECT_EQ(Records("CancelNotifications").size(), 1u);
    EXPECT_TRUE(Notifications().empty());

    context->OnApplicationFocus(false);
    // At noon with full lives only the one-day and one-week reminders apply, hence two records.
    EXPECT_EQ(Records("CreateLocalNotification").size(), 2u);
    EXPECT_EQ(Logged("QuitSaver > Saving both stores"), 1);
    // Unlike the record file, the notifier's file holds what is still pending, so it shows whether
    // a cancel took effect.
    const auto due = engine::DesktopNotifier::Read(economy.dir / engine::DesktopNotifier::kFileName);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].due, economy.clock.utc().ToUnixSeconds() + kDay);
    // The platform repeats the state: nothing new.
    context->OnApplicationFocus(false);
    EXPECT_EQ(Records("CreateLocalNotification").size(), 2u);
    EXPECT_EQ(Logged("QuitSaver > Saving both stores"), 1);
    // A quit right after the loss does not schedule again.
    context->OnApplicationQuit();
    EXPECT_EQ(Records("CreateLocalNotification").size(), 2u);

    // The count is taken just before the focus gain, so the check measures that one event whatever
    // the earlier ones recorded.
    const auto cancelsBefore = Records("CancelNotifications").size();
    context->OnApplicationFocus(true);
    EXPECT_EQ(HelperLocator::SessionDataHelper().FocusSessionId, 2);
    EXPECT_EQ(Records("CancelNotifications").size(), cancelsBefore + 1);
    EXPECT_TRUE(engine::DesktopNotifier::Read(economy.dir / engine::DesktopNotifier::kFileName).empty());
    // A quit while focused schedules once.
    context->OnApplicationQuit();
    // The two records from the focus loss remain and the quit adds two more.
    EXPECT_EQ(Records("CreateLocalNotification").size(), 4u);
}

TEST_F(ApplicationContextTest, NotificationsSwitchedOffScheduleNothing) {
    Services::GetDataService().SetValue(DataStoreKey::EnableNotifications, false);
    MakeContext()->OnApplicationFocus(false);
    EXPECT_TRUE(Notifications().empty());
    // The switch stops only the scheduling. Cancelling still happens, so notifications left from
    // before are cleared.
    EXPECT_FALSE(Records("CancelNotifications").empty());
}

TEST_F(ApplicationContextTest, TheSwitchIsStoredOnAsTheDefault) {
    // Asking is what stores the default: with nothing set, the call answers true and writes that
    // value.
    EXPECT_TRUE(VellGameApplicationContext::IsNotificationsEnabled());
    const auto stored = Services::GetDataService().GetValue(DataStoreKey::EnableNotifications);
    // AsBoolean gives null for a value of another type, so this must hold before the pointer is
    // read below.
    ASSERT_NE(stored.AsBoolean(), nullptr);
    EXPECT_TRUE(*stored.AsBoolean());
}

TEST_F(ApplicationContextTest, ANotificationWithoutItsTextIsNotScheduled) {
    // A front without translations shows every key as it is.
    TranslationHelper::Install(nullptr);
    At(12, 0);
    MakeContext()->OnApplicationFocus(false);
    // A text equal to its key counts as missing, so the player is not shown a raw key; the log
    // names the key instead.
    EXPECT_TRUE(Notifications().empty());
    EXPECT_GE(Logged("No text for strNot2"), 1);
}

// Calls the static helpers without a context. They take a delay in seconds from now and judge the
// local hour it leads to, so both the UTC zone and the clock set to 01:00 are needed.
TEST(NightPostponeTest, NightMomentsMoveToNineKeepingTheirMinutes) {
    UtcZone zone;
    testing_support::FakeClock clock(engine::DateTime(2024, 3, 10, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    // 03:45 becomes 09:45; 09:00 and 23:59 stay.
    EXPECT_DOUBLE_EQ(VellGameApplicationContext::CheckAndPostponeNightByDelay(2 * kHour + 45 * 60),
                     2 * kHour + 45 * 60 + 6 * kHour);
    EXPECT_DOUBLE_EQ(VellGameApplicationContext::CheckAndPostponeNightByDelay(8 * kHour), 8 * kHour);
    EXPECT_DOUBLE_EQ(VellGameApplicationContext::CheckAndPostponeNightByDelay(22 * kHour + 59 * 60),
                     22 * kHour + 59 * 60);
    // A delay of 0 means 01:00, which is night, while 8 hours lead to exactly 09:00, the first
    // moment that is not.
    EXPECT_TRUE(VellGameApplicationContext::IsNightByDelay(0));
    EXPECT_FALSE(VellGameApplicationContext::IsNightByDelay(8 * kHour));
}

}  // namespace
