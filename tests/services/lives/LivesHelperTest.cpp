/*
 * Checks how lives are spent, refilled and made unlimited, and how server time corrects the clock
 * they run on. The Life item holds no count but the timestamp at which all lives are back. Using a
 * life moves it 1800 s later, except while unlimited lives run, and the count and the time to the
 * next life follow from its distance to now. The UnlimitedLives item likewise holds an end
 * timestamp.
 */
#include "game/services/lives/LivesHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/framework/datastore/DataStoreKey.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/LifeServerTimeData.h"
#include "game/services/persistence/UserUnlimitedLivesData.h"
#include "tests/services/inventory/EconomyFixture.h"

namespace game {
namespace {

using engine::DateTime;
using T = InventoryItemType;

class LivesTest : public ::testing::Test, public economy_test::EconomyFixture {
public:
    LivesTest() { LivesHelper::Init(); }

    int Now() { return TimeHelper::ToTimeStamp(LivesHelper::GetNowUtc()); }
    int LifeItem() { return inventory.GetInventoryItemCount(T::Life); }
    void UseLives(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(LivesHelper::UseLive());
    }
};

struct LivesCase {
    const char* name;
    std::function<void(LivesTest&)> act;
    int count;
    std::string timeLeft;
    bool full;
};

class LivesCases : public LivesTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesCases, CountAndTimeToTheNextLife) {
    GetParam().act(*this);
    EXPECT_EQ(LivesHelper::GetLifeCount(), GetParam().count);
    EXPECT_EQ(LivesHelper::TimeLeft(), GetParam().timeLeft);
    EXPECT_EQ(LivesHelper::IsFull(), GetParam().full);
}

// With a maximum of five, one life is missing for each started period of 1800 s before the full
// date. UseTwice puts that date 3600 s ahead; after 1799.5 s, 1800.5 s are left, so two lives are
// still missing and the next shows as 00:01. At 1800 s exactly one period is left, which gives
// four lives and 30:00, not 00:00. IncreaseOneAtMaxMinusOne has 1200 s left, and taking off 1800 s
// passes now, so the lives are full.
INSTANTIATE_TEST_SUITE_P(
    Lives, LivesCases,
    ::testing::Values(
        LivesCase{"FreshStart", [](LivesTest&) {}, 5, "00:00", true},
        // A life just used is a whole period away, not due now.
        LivesCase{"UseAtFull", [](LivesTest& t) { t.UseLives(1); }, 4, "30:00", false},
        LivesCase{"UseTwice", [](LivesTest& t) { t.UseLives(2); }, 3, "30:00", false},
        LivesCase{"OneSecondAfterUse", [](LivesTest& t) { t.UseLives(1), t.clock.Advance(1); }, 4, "29:59",
                  false},
        LivesCase{"HalfASecondBeforeTheLife", [](LivesTest& t) { t.UseLives(2), t.clock.Advance(1799.5); }, 3,
                  "00:01", false},
        LivesCase{"OneLifeBackAfter1800s", [](LivesTest& t) { t.UseLives(2), t.clock.Advance(1800); }, 4,
                  "30:00", false},
        LivesCase{"AllBackAfterTheHorizon", [](LivesTest& t) { t.UseLives(5), t.clock.Advance(5 * 1800); }, 5,
                  "00:00", true},
        LivesCase{"AllUsed", [](LivesTest& t) { t.UseLives(5); }, 0, "30:00", false},
        LivesCase{"IncreaseOneAtZero", [](LivesTest& t) { t.UseLives(5), LivesHelper::IncreaseOne(true); }, 1,
                  "30:00", false},
        LivesCase{"IncreaseOneAtMaxMinusOne",
                  [](LivesTest& t) { t.UseLives(1), t.clock.Advance(600), LivesHelper::IncreaseOne(true); },
                  5, "00:00", true},
        LivesCase{"PassVipRaisesTheMaximum", [](LivesTest&) { Constants::BindPassVip([] { return true; }); },
                  8, "00:00", true},
        LivesCase{"PassBoughtDuringARun",
                  [](LivesTest& t) {
                      t.UseLives(3);
                      Constants::BindPassVip([] { return true; });
                      LivesHelper::Full();
                  },
                  8, "00:00", true},
        LivesCase{"StoredDateBeyondTheHorizon",
                  [](LivesTest& t) {
                      // This date is 27000 s ahead, three times the longest wait of 5 * 1800 =
                      // 9000 s. Reading the count writes it back at 9000 s, so the item is checked
                      // after that read.
                      t.inventory.SetInventoryItemCount(T::Life, t.Now() + 3 * 5 * 1800);
                      LivesHelper::GetLifeCount();
                      EXPECT_EQ(t.LifeItem(), t.Now() + 5 * 1800) << "stored back at the horizon";
                  },
                  0, "30:00", false},
        LivesCase{"UnlimitedKeepsTheLivesFull",
                  [](LivesTest& t) {
                      t.UseLives(2);
                      LivesHelper::ActivateUnlimitedLives(6);
                      t.UseLives(3);
                  },
                  5, "00:00", true},
        LivesCase{"UnlimitedEnded",
                  [](LivesTest& t) {
                      LivesHelper::ActivateUnlimitedLives(1);
                      // The end itself no longer counts as unlimited: after exactly 3600 s the
                      // period is over, the item reads 0 and the next use costs a life again.
                      t.clock.Advance(3600);
                      EXPECT_FALSE(LivesHelper::HasUnlimitedLives());
                      EXPECT_EQ(t.inventory.GetInventoryItemCount(T::UnlimitedLives), 0);
                      t.UseLives(1);
                  },
                  4, "30:00", false}),
    [](const ::testing::TestParamInfo<LivesCase>& info) { return std::string(info.param.name); });

TEST_F(LivesTest, UsingTheLastLifeIsRefusedAndChangesNothing) {
    const int start = Now();
    LivesHelper::UseLive();
    EXPECT_EQ(LifeItem(), start + 1800);
    LivesHelper::UseLive();
    EXPECT_EQ(LifeItem(), start + 3600);
    UseLives(3);
    // The whole stored table is compared, so a refused use may not touch another item either.
    const auto table = persister->GetInventory();
    EXPECT_FALSE(LivesHelper::UseLive());
    EXPECT_FALSE(LivesHelper::DoesUserHaveLife());
    EXPECT_EQ(persister->GetInventory(), table);
    EXPECT_EQ(LivesHelper::GetLifeFullRemainingSeconds(), 5 * 1800);
}

TEST_F(LivesTest, UnlimitedLivesForGivenHours) {
    LivesHelper::ActivateUnlimitedLives(6);
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 6 * 3600);
    EXPECT_EQ(LivesHelper::TimeLeftForUnlimitedLives(), "06:00:00");
    // This leaves 7199.5 s, read as 7199 whole seconds and so 119 full minutes. Another 6 h gives
    // 28799.5 s, shown as 07:59:59, and 48 h more gives 55:59:59, since hours are not carried into
    // days.
    clock.Advance(4 * 3600 + 0.5);
    EXPECT_EQ(LivesHelper::UnlimitedLivesDurationInMin(), 119);
    LivesHelper::ActivateUnlimitedLives(6);  // 2 h left: extended from the end, not from now
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 8 * 3600 - 1);
    EXPECT_EQ(LivesHelper::TimeLeftForUnlimitedLives(), "07:59:59");
    LivesHelper::ActivateUnlimitedLives(48);
    EXPECT_EQ(LivesHelper::TimeLeftForUnlimitedLives(), "55:59:59");
    clock.Advance(56 * 3600);
    EXPECT_EQ(LivesHelper::TimeLeftForUnlimitedLives(), "00:00");
    EXPECT_EQ(LivesHelper::UnlimitedLivesDurationInMin(), 0);
}

// The difference is taken with the device's fraction and rounded down: 101 - 0.3 = 100.7 gives
// 100, and -100 - 0.2 = -100.2 gives -101, where truncation would give -100.
TEST_F(LivesTest, ServerDifferencesAreFlooredToWholeSeconds) {
    struct Case {
        double deviceFraction;
        int serverOffset;
        int diff;
    };
    const int device = TimeHelper::ToTimeStamp(clock.utc());
    for (const auto& c :
         std::vector<Case>{{0.3, 101, 100}, {0.2, -100, -101}, {0.0, 0, 0}, {0.0, 3600, 3600}}) {
        clock.ShiftDevice(c.deviceFraction);
        TimeHelper::SetServerTime(device + c.serverOffset);
        EXPECT_EQ(LivesHelper::LifeTimeData()->ServerDiffSecond, c.diff) << c.serverOffset;
        EXPECT_EQ(persister->GetLifeServerTimeData()->ServerDiffSecond, c.diff) << "stored";
        clock.ShiftDevice(-c.deviceFraction);
    }
    EXPECT_TRUE(persister->GetLifeServerTimeData()->IsTimeEverRecieved);
}

// The device clock is an hour fast and a life was used before any server time: once the server time
// arrives the life is still due in 1800 s, counted on the corrected clock.
TEST_F(LivesTest, FirstServerTimeRebasesTheLifeFullDate) {
    UseLives(1);
    clock.Advance(300);
    const int deviceNow = TimeHelper::ToTimeStamp(clock.utc());
    ASSERT_EQ(LivesHelper::TimeLeftInSecondsForNextLive(), 1500);

    // The stored date has to move by the same hour as the clock. Left alone it would be 1500 +
    // 3600 = 5100 s away, three started periods, and the count would drop to 2.
    TimeHelper::SetServerTime(deviceNow - 3600);

    EXPECT_EQ(LivesHelper::LifeTimeData()->ServerDiffSecond, -3600);
    EXPECT_EQ(LivesHelper::TimeLeftInSecondsForNextLive(), 1500);
    EXPECT_EQ(LivesHelper::GetLifeCount(), 4);
    EXPECT_EQ(LifeItem(), deviceNow - 3600 + 1500);

    // A later server time only moves the lives clock; the stored date keeps its meaning on it.
    clock.Advance(100);
    // The difference goes from -3600 to -3590, so the lives clock moves on by 100 + 10 = 110 s and
    // 1500 - 110 = 1390 s remain.
    TimeHelper::SetServerTime(deviceNow + 100 - 3590);
    EXPECT_EQ(LivesHelper::LifeTimeData()->ServerDiffSecond, -3590);
    EXPECT_EQ(LifeItem(), deviceNow - 3600 + 1500);
    EXPECT_EQ(LivesHelper::TimeLeftInSecondsForNextLive(), 1390);
}

TEST_F(LivesTest, FirstServerTimeRebasesTheUnlimitedEnd) {
    LivesHelper::ActivateUnlimitedLives(2);
    // The end was stored as device time plus 2 h. Moving it by the 7200 s difference puts it 4 h
    // after device time, which is still 2 h ahead on the lives clock.
    TimeHelper::SetServerTime(TimeHelper::ToTimeStamp(clock.utc()) + 7200);
    EXPECT_EQ(LivesHelper::GetUnlimitedLivesRemainingSeconds(), 2 * 3600);
    EXPECT_EQ(inventory.GetInventoryItemCount(T::UnlimitedLives),
              TimeHelper::ToTimeStamp(clock.utc()) + 4 * 3600);
}

TEST_F(LivesTest, InitSubscribesOnce) {
    int clockReads = 0;
    // Handling a server time reads this clock, so the number of reads shows whether an extra
    // handler runs.
    LivesHelper::SetTimeFunction([&] {
        ++clockReads;
        return TimeHelper::DeviceUtcNow().AddSeconds(LivesHelper::LifeTimeData()->ServerDiffSecond);
    });
    const int server = TimeHelper::ToTimeStamp(clock.utc()) + 10;
    TimeHelper::SetServerTime(server);
    EXPECT_EQ(LivesHelper::LifeTimeData()->ServerDiffSecond, 10);

    clockReads = 0;
    TimeHelper::SetServerTime(server);
    const int once = clockReads;
    ASSERT_GT(once, 0);
    // The fixture's constructor has already called Init, so a handler added by either call here
    // would push the reads above once.
    LivesHelper::Init();
    LivesHelper::Init();
    clockReads = 0;
    TimeHelper::SetServerTime(server);
    EXPECT_EQ(clockReads, once);
}

TEST_F(LivesTest, LegacyUnlimitedLivesAreMigratedOnce) {
    struct Case {
        double hoursLeft;
        double duration;
        int expectedLeft;  // 0: dropped
    };
    // A legacy period is kept if its end lies ahead and not too far beyond its duration: 3 of 6 h
    // stays 10800 s, while 7 of 6 h and an end one hour ago are dropped. An end 6.4 h away is
    // still kept in full, 21600 + 1440 s.
    for (const auto& c :
         std::vector<Case>{{3, 6, 3 * 3600}, {7, 6, 0}, {-1, 6, 0}, {6.4, 6, 6 * 3600 + 1440}}) {
        LivesHelper::RemoveUnlimitedLives();
        UserUnlimitedLivesData legacy;
        const DateTime endLocal = TimeHelper::LocalTimeNow().AddHours(c.hoursLeft);
        legacy.EndTime =
            engine::nrbf::DateTime::FromTicks(endLocal.Ticks(), engine::nrbf::DateTimeKind::Local);
        legacy.DurationInHours = c.duration;
        store.SetValue(DataStoreKey::UnlimitedLives, DataPersisterTypes::Binder().ToValue(legacy));
        // Taken after SetValue, so the one expected save is the migration's own, and it happens
        // for dropped records too.
        const int saves = store.saves;

        LivesHelper::MigrateOldUnlimitedLifeToNew();
        EXPECT_EQ(store.saves, saves + 1) << c.hoursLeft;

        EXPECT_EQ(std::max(0, LivesHelper::GetUnlimitedLivesRemainingSeconds()), c.expectedLeft)
            << c.hoursLeft;
        EXPECT_TRUE(store.GetValue(DataStoreKey::UnlimitedLives).IsNull()) << c.hoursLeft;
    }
}

TEST_F(LivesTest, WithoutAnInventoryLivesReadFull) {
    // Unbound, using a life succeeds but nothing is recorded, so the count stays at 5.
    LivesHelper::Bind(nullptr, nullptr, nullptr);
    EXPECT_EQ(LivesHelper::GetLifeCount(), 5);
    EXPECT_TRUE(LivesHelper::UseLive());
    EXPECT_EQ(LivesHelper::GetLifeCount(), 5);
}

}  // namespace
}  // namespace game
