/*
 * Exercises the gift event rules from entry conditions to storage, and the crown event built on
 * them. Events are made relative to the current time, put into the in-memory store, and then
 * looked up, merged or checked through GiftEventHelper. The crown tests start an event through the
 * shared CrownEventHelper and drive it with level starts, wins and losses, resetting HelperLocator
 * to imitate a new run of the game. SetUp clears the store, which the tests share, so it has to
 * run before anything is unlocked or stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/Writer.h"
#include "engine/text/DateTime.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/datastore/StoredTypes.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/events/EndLevelData.h"
#include "game/services/giftevents/ConditionFactory.h"
#include "game/services/giftevents/CrownEventHelper.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {
namespace {

using engine::DateTime;

// Base for the gift event tests. The clean store also means that no payer flag is set, so a player
// counts as a non-payer unless a test says otherwise.
class GiftEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::SimulationModeIsActive = true;  // the memory store: nothing touches a file
        Services::GetDataService().RemoveAllData();
    }
    // An event of the kind running from an hour ago for `hoursLeft` more hours.
    static GiftEvent Running(int id, GiftEventType type, double hoursLeft = 2.0) {
        // The start and end are taken from one reading of the clock, so the length is exactly
        // hoursLeft + 1 hours. A negative hoursLeft gives an event that is already over: -0.5 ends
        // it half an hour ago.
        const DateTime now = DateTime::Now();
        return GiftEvent(id, "event" + std::to_string(id), type, "",
                         GiftEventHelper::FromLocal(now.AddHours(-1)),
                         GiftEventHelper::FromLocal(now.AddHours(hoursLeft)), false, 0, 0);
    }
    // Replaces the whole stored list, without the merging that a download goes through.
    static void Store(std::vector<GiftEvent> events) {
        GiftEventsData data;
        data._giftEvents = std::move(events);
        GiftEventHelper::StoreEvents(data);
    }
};

// Runs each condition name and value against a paying player at level 41 with version 150. The
// value is trimmed and its case ignored, as " YeS " shows, while the name must match exactly, so
// "Only_Android" fails. Level values may hold spaces: "= 4 1" is read as 41. An unknown name or a
// value that can't be read gives a condition that is not met.
TEST_F(GiftEventsTest, ConditionsFromNameAndValue) {
    Services::GetDataService().SetValue(DataStoreKey::IsPayer, true);
    UserLevelDataHelper::UnlockLevel(41, false);
    // The version is global, so it is put back before the test ends; otherwise later tests would
    // be judged against 150.
    const std::string saved = Constants::Version;
    Constants::Version = "150";
    struct Case {
        const char* name;
        std::optional<std::string> value;
        bool holds;
    } cases[] = {
        {"only_android", " YeS ", true},
        {"only_android", "no", false},
        {"only_android", std::nullopt, false},
        {"Only_Android", "yes", false},
        {"only_ios", "yes", false},
        {"only_amazon", "yes", false},
        {"payer_only", "yes", true},
        {"payer_only", "no", false},
        {"max_level_reached", ">40", true},
        {"max_level_reached", "41", true},
        {"max_level_reached", "= 4 1", true},
        {"max_level_reached", "<41", false},
        {"max_level_reached", ">forty", false},
        {"max_level_reached", "", false},
        {"app_version", "<200", true},
        {"app_version", ">200", false},
        {"in_ab_test", "never_done", false},
        {"not_in_ab_test", "never_done", true},
        {"unknown", "yes", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConditionFactory::Create(c.name, c.value)->IsConditionMet(), c.holds)
            << c.name << " " << c.value.value_or("(none)");
    }
    // With the flag removed rather than set to false, the player must still count as a non-payer,
    // which is what "no" asks for.
    Services::GetDataService().Remove(DataStoreKey::IsPayer);
    EXPECT_TRUE(ConditionFactory::Create("payer_only", "no")->IsConditionMet());  // no flag: a non-payer
    // The comparison needs a plain number. "150" is below 200, but "1.5.0" is not a number, so
    // even the "<200" that held above now fails.
    Constants::Version = "1.5.0";
    EXPECT_FALSE(ConditionFactory::Create("app_version", "<200")->IsConditionMet());  // unparsable
    Constants::Version = saved;
    EXPECT_EQ(ConditionFactory::Create("only_android", "yes")->ToString(),
              "[AndroidCondition: _setting=True]");
}

// Looking an event up also tidies the store. Of ids 7, 3 and 9, the package events are 7 and 9; 9
// is returned, 7 is removed, and 3 stays because it is of another kind.
TEST_F(GiftEventsTest, LatestRunningEventOfAKindIsFoundAndOlderOnesDropped) {
    EXPECT_FALSE(GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent));
    EXPECT_EQ(GiftEventHelper::LeftDuration(nullptr).Ticks(), 0);
    Store({Running(7, GiftEventType::PackageGiftEvent), Running(3, GiftEventType::ChestGiftEvent),
           Running(9, GiftEventType::PackageGiftEvent)});
    auto found = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id, 9);
    // The event was made with two hours left; the bound is a little lower because time passes
    // between making it and asking.
    EXPECT_GT(GiftEventHelper::LeftDuration(&*found).TotalHours(), 1.9);
    auto stored = GiftEventHelper::LoadEvents();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->GetAllEvents().size(), 2u);
    EXPECT_EQ(stored->GetAllEvents()[0].Id, 3);
}

// Gives four events one reason each not to run: over, not begun, force closed, and disabled for a
// time hack. Event 5 has none of these and passes, so the four failures come from the one field
// changed in each.
TEST_F(GiftEventsTest, WindowAndFlagsDecideWhetherAnEventRuns) {
    GiftEvent ended = Running(1, GiftEventType::PackageGiftEvent, -0.5);
    GiftEvent notYet = Running(2, GiftEventType::PackageGiftEvent);
    notYet.StartDate = GiftEventHelper::FromLocal(DateTime::Now().AddMinutes(5));
    GiftEvent closed = Running(3, GiftEventType::PackageGiftEvent);
    closed.ForceClosed = true;
    GiftEvent hacked = Running(4, GiftEventType::PackageGiftEvent);
    hacked.DisabledForTimeHack = true;
    for (const auto& e : {ended, notYet, closed, hacked}) {
        EXPECT_FALSE(GiftEventHelper::CheckEventConditions(e)) << e.Id;
    }
    EXPECT_TRUE(GiftEventHelper::CheckEventConditions(Running(5, GiftEventType::PackageGiftEvent)));
    // The time left is not cut off at zero, so an event that is over reports a negative duration.
    EXPECT_LT(GiftEventHelper::LeftDuration(&ended).Ticks(), 0);
    Store({ended});
    EXPECT_FALSE(GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent));
    EXPECT_EQ(GiftEventHelper::LoadEvents()->GetAllEvents().size(), 1u);  // kept, only not returned
}

// Feeds messages to the merge one after another, each building on the store left by the one
// before. Id 5 is stored first, the lower id 4 is then turned away, and version 2 of id 5 replaces
// version 1.
TEST_F(GiftEventsTest, DownloadMergesNewUpdatedAndOlderEvents) {
    const long long now = DateTime::UtcNow().ToUnixSeconds();
    // Dates are Unix seconds. The first entry began a minute ago and has an hour to go, so it can
    // run at once, and its max_level of 0 must become the largest int. The second has type 7 and
    // no dates, and doesn't reach the store.
    const engine::Json message = engine::Json::array({
        {{"id", 5},
         {"version", 1},
         {"type", 2},
         {"name", "pack"},
         {"start_date", now - 60},
         {"end_date", now + 3600},
         {"min_level", 3},
         {"max_level", 0},
         {"is_android", true}},
        {{"id", 6}, {"type", 7}, {"name", "treasure"}},
    });
    GiftEventHelper::ProcessBackendGiftEventData(message);
    auto stored = GiftEventHelper::LoadEvents();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->GetAllEvents().size(), 1u);
    const GiftEvent& pack = stored->GetAllEvents()[0];
    EXPECT_EQ(pack.MaxLevel, std::numeric_limits<int>::max());
    EXPECT_TRUE(pack.PlatformAndroid);
    EXPECT_TRUE(GiftEventHelper::CheckEventConditions(pack));

    // This event is of the same type as the stored one and still has ten seconds to run, so it
    // isn't refused for being over; its id 4 is below the stored 5.
    const engine::Json older = engine::Json::array(
        {{{"id", 4}, {"version", 1}, {"type", 2}, {"name", "old"}, {"end_date", now + 10}}});
    GiftEventHelper::ProcessBackendGiftEventData(older);
    EXPECT_EQ(GiftEventHelper::LoadEvents()->GetAllEvents().size(), 1u);

    const engine::Json update = engine::Json::array({{{"id", 5},
                                                      {"version", 2},
                                                      {"type", 2},
                                                      {"name", "renamed"},
                                                      {"start_date", now - 60},
                                                      {"end_date", now + 7200}}});
    GiftEventHelper::ProcessBackendGiftEventData(update);
    EXPECT_EQ(GiftEventHelper::LoadEvents()->GetAllEvents()[0].Name, "renamed");
    GiftEventHelper::ProcessBackendGiftEventData(engine::Json::object());  // not a list: logged, ignored
    EXPECT_EQ(GiftEventHelper::LoadEvents()->GetAllEvents().size(), 1u);
}

// Starts from an event that suits the player, level 10 within 5 to 20, non-payer, Android, and
// breaks one requirement at a time. A failed check also leaves its mark on the event itself in
// EventDisabledForMe.
TEST_F(GiftEventsTest, EntryTestChecksLevelsSegmentPlatformAndVersion) {
    UserLevelDataHelper::UnlockLevel(10, false);
    const std::string saved = Constants::Version;
    Constants::Version = "150";
    auto base = [] {
        GiftEvent e = Running(1, GiftEventType::CrownEvent);
        e.MinLevel = 5;
        e.MaxLevel = 20;
        e.IsNonPayer = true;
        e.PlatformAndroid = true;
        return e;
    };
    GiftEvent ok = base();
    EXPECT_TRUE(GiftEventHelper::CheckEventEnterConditions(ok));
    EXPECT_FALSE(ok.EventDisabledForMe);
    GiftEvent high = base();
    // One above the player's level 10, the smallest minimum that shuts the player out.
    high.MinLevel = 11;
    GiftEvent payersOnly = base();
    payersOnly.IsNonPayer = false;
    payersOnly.IsPayer = true;
    GiftEvent iosOnly = base();
    iosOnly.PlatformAndroid = false;
    GiftEvent newer = base();
    newer.AppVersion = ">200";
    // Goes through pointers because the check writes to the event it is given; with copies the
    // flag tested below would be lost.
    for (GiftEvent* e : {&high, &payersOnly, &iosOnly, &newer}) {
        EXPECT_FALSE(GiftEventHelper::CheckEventEnterConditions(*e));
        EXPECT_TRUE(e->EventDisabledForMe);
    }
    Constants::Version = saved;
}

TEST_F(GiftEventsTest, ClockSetBackDisablesTheEvent) {
    GiftEvent e = Running(1, GiftEventType::PackageGiftEvent);
    EXPECT_FALSE(GiftEventHelper::CheckForTimeHack(e));
    // Moving the end 11 minutes later has the same effect as setting the clock back by 11 minutes:
    // the time left grows, which can't happen while time runs forward.
    e.EndDate = GiftEventHelper::FromLocal(GiftEventHelper::ToLocal(e.EndDate).AddMinutes(11));
    EXPECT_TRUE(GiftEventHelper::CheckForTimeHack(e));
    EXPECT_TRUE(e.DisabledForTimeHack);
}

// Writes events with the binder of the save data and reads the bytes with the reader of the stored
// types, so the two must agree on names and layout. One event has crown data and the other map
// data, and the part an event lacks must still be absent after reading.
TEST_F(GiftEventsTest, StoredEventsRoundTripThroughTheStreamFormat) {
    GiftEvent crown = Running(2, GiftEventType::CrownEvent);
    crown.crownEventData.emplace();
    crown.crownEventData->MaxStep = 3;
    crown.crownEventData->RewardMap[1] = {{InventoryItemType::Tnt, 1}, {InventoryItemType::Puzzle, 2}};
    crown.leftTimeForEventCheck.ticks = 12345;
    GiftEvent map = Running(3, GiftEventType::MapGiftEvent);
    map.mapGiftEventData.emplace();
    map.mapGiftEventData->gifts.push_back(GiftData(InventoryItemType::Coin, 50));
    GiftEventsData data;
    data._giftEvents = {crown, map};
    const auto bytes = engine::nrbf::Writer().Write(DataPersisterTypes::Binder().ToValue(data));
    ASSERT_TRUE(bytes);
    const auto value = StoredTypes::Reader().Read(*bytes);
    ASSERT_TRUE(value) << value.error().message;
    const auto back = DataPersisterTypes::Binder().FromValue<GiftEventsData>(*value);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->_giftEvents.size(), 2u);
    const GiftEvent& c = back->_giftEvents[0];
    EXPECT_EQ(c.EndDate.raw, crown.EndDate.raw);
    EXPECT_EQ(c.leftTimeForEventCheck.ticks, 12345);
    ASSERT_TRUE(c.crownEventData);
    // Step 1 holds two rewards; index 1 is the second, two of Puzzle.
    EXPECT_EQ(c.crownEventData->RewardMap.at(1)[1].Amount, 2);
    EXPECT_FALSE(c.mapGiftEventData);
    EXPECT_EQ(back->_giftEvents[1].mapGiftEventData->gifts[0].amount, 50);
}

// Starts each test with a crown event that the player may enter: level 10, non-payer and Android.
// The base SetUp goes first because it clears the store, which would otherwise take the level and
// the event with it.
class CrownEventTest : public GiftEventsTest {
protected:
    void SetUp() override {
        GiftEventsTest::SetUp();
        UserLevelDataHelper::UnlockLevel(10, false);
        GiftEvent e = Running(11, GiftEventType::CrownEvent);
        // Each entry of the list is the reward of one step, so three entries make a MaxStep of 3.
        e.Data = R"({"rewards":[{"tnt":1,"rotor":2},{"tnt":2,"rotor":3},{"tnt":3,"rotor":4}]})";
        e.IsNonPayer = true;
        e.PlatformAndroid = true;
        HelperLocator::CrownEventHelper().InitializeEvent(e);
    }
    // The result of a league level, the kind that moves the crown step in these tests.
    static EndLevelData Crown() {
        EndLevelData d;
        d.LevelType = LevelProgressType::League;
        return d;
    }
    // Asks the locator each time instead of keeping a reference, since HelperLocator::Reset
    // replaces the helper in the middle of a test.
    CrownEventHelper& crown() { return HelperLocator::CrownEventHelper(); }
};

// Four wins on an event of three steps give 1, 2, 3, 3: the top step is held, not passed. A loss
// in a level that doesn't count leaves the step at 3, while a league loss drops it to 0, not just
// one down.
TEST_F(CrownEventTest, WinsClimbToTheTopAndALossFallsBack) {
    ASSERT_TRUE(crown().CurrentEvent);
    EXPECT_EQ(crown().CurrentEvent->crownEventData->MaxStep, 3);
    EXPECT_TRUE(crown().ShouldShowInfoPopup());
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        crown().OnLevelStarted(LevelProgressType::League, 50, false);
        crown().OnLevelWon(Crown());
        steps.push_back(crown().CurrentStep());
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 3}));
    // The third entry of the event data gives three of Tnt as its first reward.
    EXPECT_EQ((*crown().GetRewardsForCurrentStep())[0].Amount, 3);
    EndLevelData other;  // neither league nor the latest level
    crown().OnLevelFailed(other);
    EXPECT_EQ(crown().CurrentStep(), 3);
    crown().OnLevelStarted(LevelProgressType::League, 50, false);
    crown().OnLevelFailed(Crown());
    EXPECT_EQ(crown().CurrentStep(), 0);
}

// Two wins bring the step to 2, then a level is begun and never finished. What happens to the step
// depends on how the last session ended: after a crash it comes back, otherwise it is lost. The
// second half begins from the step that the first half restored.
TEST_F(CrownEventTest, ALevelCutShortByACrashKeepsItsStepAndAQuitDoesNot) {
    for (int i = 0; i < 2; ++i) {
        crown().OnLevelWon(Crown());
    }
    crown().OnLevelStarted(LevelProgressType::League, 50, false);  // the step is held aside
    // A new run: the services start afresh from the store.
    HelperLocator::Reset();
    // Has to be set before FindPersistedEvent, which decides there whether the step held aside is
    // given back.
    HelperLocator::SessionDataHelper().AppCrashedLastSession = true;
    crown().FindPersistedEvent();
    EXPECT_EQ(crown().CurrentStep(), 2);
    EXPECT_TRUE(crown().WasCrownSavedFromCrash);

    crown().OnLevelStarted(LevelProgressType::League, 50, false);
    HelperLocator::Reset();
    HelperLocator::SessionDataHelper().AppCrashedLastSession = false;
    crown().FindPersistedEvent();
    EXPECT_EQ(crown().CurrentStep(), 0);
    EXPECT_FALSE(crown().WasCrownSavedFromCrash);
}

TEST_F(CrownEventTest, DefaultRewardsAndAnEndedEventLeaveTheMap) {
    // Index 1 is the second reward of step 2. Default rewards end before step 4, which gives an
    // empty list instead of the last step's rewards.
    EXPECT_EQ(CrownEventHelper::GetDefaultRewardsForStep(2)[1].Amount, 2);
    EXPECT_TRUE(CrownEventHelper::GetDefaultRewardsForStep(4).empty());
    // The end is moved to a minute ago on the running event itself; loading the map then notices
    // it, hides the button and takes the step back to 0.
    crown().CurrentEvent->EndDate = GiftEventHelper::FromLocal(DateTime::Now().AddMinutes(-1));
    crown().OnMapLoaded();
    EXPECT_FALSE(crown().ShouldShowMapButton());
    EXPECT_EQ(crown().CurrentStep(), 0);
}

}  // namespace
}  // namespace game
