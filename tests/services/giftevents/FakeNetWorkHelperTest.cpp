/*
 * Checks how locally recorded gift events are numbered and replaced. The test moves a fake clock,
 * records events through FakeNetWorkHelper and reads them back from the store through
 * GiftEventHelper after each call. The id comes from the local hour, so calls within one hour meet
 * the same stored event, and the version then decides whether it changes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/framework/Constants.h"
#include "game/framework/datastore/Services.h"
#include "game/services/giftevents/FakeNetWorkHelper.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "tests/services/time/FakeClock.h"

namespace game {
namespace {

using engine::DateTime;
constexpr GiftEventType kPack = GiftEventType::PackageGiftEvent;

class FakeNetWorkHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::SimulationModeIsActive = true;  // the memory store: nothing touches a file
        Services::GetDataService().RemoveAllData();
    }
    // A cleared store gives no event data at all; that becomes an empty list here, so sizes can be
    // compared directly. The list is a copy, which keeps `events` in the test as a snapshot from
    // before the later calls.
    static std::vector<GiftEvent> Events() {
        auto events = GiftEventHelper::LoadEvents();
        return events ? events->GetAllEvents() : std::vector<GiftEvent>{};
    }
    testing_support::FakeClock clock{DateTime(2026, 3, 10, 9, 15, 0, 0, engine::DateTimeKind::Utc)};
};

TEST_F(FakeNetWorkHelperTest, OneEventPerHourAndKindAndNoneBelowTheNewest) {
    const DateTime now = TimeHelper::LocalTimeNow();
    FakeNetWorkHelper::AddLocalGiftEvent(kPack, now, 86'399, "", 0, 0, 0);
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    const int id = FakeNetWorkHelper::LocalEventId(kPack, now);
    // Month, day and hour take two digits each, so a later hour gives a higher id. 10 March 2026
    // at 9 gives 200'000'000 + 26'000'000 + 30'000 + 1'000 + 9 = 226'031'009.
    EXPECT_EQ(id, 200'000'000 + (now.Year() % 100) * 1'000'000 + now.Month() * 10'000 + now.Day() * 100 +
                      now.Hour());
    EXPECT_EQ(events[0].Id, id);
    EXPECT_EQ(events[0].Name, "PackageGiftEvent_" + std::to_string(id));
    EXPECT_EQ(events[0].MaxLevel, std::numeric_limits<int>::max()) << "0 means no upper level";
    // A tick is 100 ns, so one second is 10'000'000 ticks.
    EXPECT_EQ(events[0].EndDate.Ticks() - events[0].StartDate.Ticks(), 86'399LL * 10'000'000);
    EXPECT_TRUE(events[0].IsPayer && events[0].IsNonPayer && events[0].PlatformAndroid);
    EXPECT_EQ(events[0].AppVersion, "1.0.0");

    // Later in the same hour: the same event; a new version updates it in place.
    clock.Advance(600);
    FakeNetWorkHelper::AddLocalGiftEvent(kPack, TimeHelper::LocalTimeNow(), 100, "", 0, 0, 0);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].EndDate.Ticks(), events[0].EndDate.Ticks()) << "same version: unchanged";
    FakeNetWorkHelper::AddLocalGiftEvent(kPack, TimeHelper::LocalTimeNow(), 100, "x", 5, 9, 1);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].Version, 1);
    EXPECT_EQ(Events()[0].Data, "x");
    EXPECT_EQ(Events()[0].MaxLevel, 9);

    // A newer event stored by someone else keeps an older hour from recording.
    GiftEventsData data = *GiftEventHelper::LoadEvents();
    // Five above the id of the current hour stands for an event from later on. The next call
    // passes version 2, above the stored 1, so only the id can be what holds it back.
    data.GetAllEvents()[0].Id = id + 5;
    GiftEventHelper::StoreEvents(data);
    FakeNetWorkHelper::AddLocalGiftEvent(kPack, TimeHelper::LocalTimeNow(), 100, "", 0, 0, 2);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].Id, id + 5);
}

}  // namespace
}  // namespace game
