/*
 * Records a locally made gift event in the same stored list that downloaded ones use.
 * AddLocalGiftEvent derives the id from the local hour and the kind, then looks for that id: a
 * match with another version is updated in place, and an unknown id is appended unless a later one
 * of its kind is held. Either way Stamp opens the entry to both payer groups and the three
 * platforms before the list is stored.
 */
#include "game/services/giftevents/FakeNetWorkHelper.h"

#include <limits>

#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/persistence/GiftEventsData.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

constexpr int kIdsPerType = 100'000'000;

void Stamp(GiftEvent& event, int version) {
    event.Version = version;
    event.AppVersion = FakeNetWorkHelper::kAppVersion;
    event.IsPayer = true;
    event.IsNonPayer = true;
    event.PlatformIOS = true;
    event.PlatformAndroid = true;
    event.PlatformAmazon = true;
}

}  // namespace

// Year 24, month 3, day 5, hour 14 give 24030514, and a kind numbered 2 makes that 224030514. The
// sum must fit an int, which holds for kinds numbered up to 20.
int FakeNetWorkHelper::LocalEventId(GiftEventType eventType, engine::DateTime localTime) {
    // yyMMddHH stays below 100,000,000, so the kind's multiple keeps the kinds apart.
    const int hourStamp = (localTime.Year() % 100) * 1'000'000 + localTime.Month() * 10'000 +
                          localTime.Day() * 100 + localTime.Hour();
    return hourStamp + static_cast<int>(eventType) * kIdsPerType;
}

std::string FakeNetWorkHelper::TypeName(GiftEventType eventType) {
    switch (eventType) {
        case GiftEventType::ChestGiftEvent:
            return "ChestGiftEvent";
        case GiftEventType::PackageGiftEvent:
            return "PackageGiftEvent";
        case GiftEventType::MapGiftEvent:
            return "MapGiftEvent";
        case GiftEventType::TreasureHuntGiftEvent:
            return "TreasureHuntGiftEvent";
        case GiftEventType::TreeHouseGiftEvent:
            return "TreeHouseGiftEvent";
        case GiftEventType::CrownEvent:
            return "CrownEvent";
        case GiftEventType::TreasureEvent:
            return "TreasureEvent";
    }
    // Reached by a number outside the named kinds, which then serves as its own name.
    return std::to_string(static_cast<int>(eventType));
}

void FakeNetWorkHelper::AddLocalGiftEvent(GiftEventType eventType, engine::DateTime startDataTime,
                                          std::int64_t duration, const std::string& eventData, int minLevel,
                                          int maxLevel, int eventVersion) {
    GiftEventsData events = GiftEventHelper::LoadEvents().value_or(GiftEventsData{});
    const int id = LocalEventId(eventType, TimeHelper::LocalTimeNow());
    const std::string name = TypeName(eventType) + "_" + std::to_string(id);
    const engine::nrbf::DateTime start = GiftEventHelper::FromLocal(startDataTime);
    const engine::nrbf::DateTime end =
        GiftEventHelper::FromLocal(startDataTime.AddSeconds(static_cast<double>(duration)));
    // A cap of 0 would shut out anyone above level 0 when levels are compared, so it is widened to
    // the largest int.
    const int upper = maxLevel == 0 ? std::numeric_limits<int>::max() : maxLevel;
    IDataService& store = Services::GetDataService();

    GiftEvent* same = nullptr;
    for (GiftEvent& event : events.GetAllEvents()) {
        if (event.Id == id) {
            same = &event;
            break;
        }
    }
    // With the same id and version the stored entry stays as it is, even if the other arguments
    // differ; new content needs a new version.
    if (same && same->Version == eventVersion) {
        store.Save();
        return;
    }
    GiftEvent* target = same;
    if (same) {
        // CheckForTimeHack compares the time left with this stored value, so a later end would
        // look like a clock set back. Zero makes it start afresh.
        if (same->EndDate.Ticks() != end.Ticks()) {
            same->leftTimeForEventCheck = engine::nrbf::TimeSpan{};
        }
        same->Name = name;
        same->Data = eventData;
        same->Type = eventType;
        same->MinLevel = minLevel;
        same->MaxLevel = upper;
        same->StartDate = start;
        same->EndDate = end;
        same->ForceClosed = false;
        LogManager::Debug(LogTags::GIFT_EVENT, "Gift Event Updated " + name);
    } else {
        const GiftEvent* latest = events.GetLatestEventOfType(eventType);
        // Happens when the clock went back: an id from an earlier hour is lower than the one held,
        // and nothing is written.
        if (latest && latest->Id > id) {
            return;
        }
        events.AddEvent(GiftEvent(id, name, eventType, eventData, start, end, false, minLevel, upper));
        // Taken after the insertion, which may move the list's elements; it relies on AddEvent
        // appending.
        target = &events.GetAllEvents().back();
        LogManager::Debug(LogTags::GIFT_EVENT, "New Gift Event Recorded " + name);
    }
    Stamp(*target, eventVersion);
    GiftEventHelper::StoreEvents(events);
    store.Save();
}

}  // namespace game
