/*
 * Keeps the stored list of gift events, merging in downloads, dropping old entries and judging
 * which events are open. The list lives in the data service as one value, so a change means
 * loading a copy, editing it and storing it whole. ProcessBackendGiftEventData does this per
 * element and then hands a crown event to its helper, which stores its own additions and calls
 * CheckEventEnterConditions for a new one. That check sets EventDisabledForMe on entry, while
 * CheckEventConditions reads the flags and dates at each later look.
 */
#include "game/services/giftevents/GiftEventHelper.h"

#include <limits>
#include <string>

#include "engine/core/StaticReset.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/HelperLocator.h"
#include "game/services/giftevents/ConditionFactory.h"
#include "game/services/giftevents/CrownEventHelper.h"
#include "game/services/giftevents/PayerCondition.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"

namespace game {

namespace {

// Exists for its side effect: the initializer registers the reset during static initialization.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "GiftEventHelper",
                                                      [] { GiftEventHelper::ResetAskTime(); });

// Readers of one element of a backend message; an absent or mistyped member reads as empty, 0 or false.
std::string Text(const engine::Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts a number or its text: 12.9 and "12.9" both give 12, while "abc" makes stoll throw and
// gives 0.
long long Number(const engine::Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) {
        return 0;
    }
    if (it->is_number_integer()) {
        return it->get<long long>();
    }
    if (it->is_number()) {
        return static_cast<long long>(it->get<double>());
    }
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// A value outside the int range becomes 0 and is not clipped, so 3000000000 reads as 0.
int Int(const engine::Json& o, const char* key) {
    const long long v = Number(o, key);
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0
                                                                                      : static_cast<int>(v);
}

// True for true, 1 and "1". The text "true" is not a number and reads as false.
bool Flag(const engine::Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) {
        return false;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    return Number(o, key) != 0;
}

// FromLocal only labels the ticks as local, so the conversion to local time has to come first. An
// absent date reads as timestamp 0.
engine::nrbf::DateTime LocalFromUnix(const engine::Json& o, const char* key) {
    return GiftEventHelper::FromLocal(
        TimeHelper::FromTimestamp(static_cast<double>(Number(o, key))).ToLocalTime());
}

}  // namespace

// The ticks are carried over unchanged and labelled Local whatever kind was stored; no zone shift
// takes place.
engine::DateTime GiftEventHelper::ToLocal(const engine::nrbf::DateTime& date) {
    return engine::DateTime(date.Ticks(), engine::DateTimeKind::Local);
}

engine::nrbf::DateTime GiftEventHelper::FromLocal(const engine::DateTime& date) {
    return engine::nrbf::DateTime::FromTicks(date.Ticks(), engine::nrbf::DateTimeKind::Local);
}

// Nothing stored and an unreadable list both give nullopt. Callers that go on with an empty list
// replace the stored value at their next StoreEvents.
std::optional<GiftEventsData> GiftEventHelper::LoadEvents() {
    const engine::nrbf::Value v = Services::GetDataService().GetValue(DataStoreKey::GiftEvent);
    if (v.IsNull()) {
        return std::nullopt;
    }
    auto events = DataPersisterTypes::Binder().FromValue<GiftEventsData>(v);
    if (!events) {
        LogManager::Error(LogTags::GIFT_EVENT, "Stored gift events unreadable: {0}", events.error().message);
        return std::nullopt;
    }
    return std::move(*events);
}

// Replaces the stored value but does not call Save; callers do that separately, such as once after
// a whole message.
void GiftEventHelper::StoreEvents(const GiftEventsData& events) {
    Services::GetDataService().SetValue(DataStoreKey::GiftEvent,
                                        DataPersisterTypes::Binder().ToValue(events));
}

// latest must not refer into the list itself, as erasing moves the elements under it.
void GiftEventHelper::RemoveOldEventsByType(GiftEventsData& events, const GiftEvent& latest) {
    auto& list = events.GetAllEvents();
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].Type == latest.Type && list[i].Id != latest.Id) {
            LogManager::Debug(LogTags::GIFT_EVENT,
                              "Removing event \"" + list[i].Name + "\" because it is old.");
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::optional<GiftEvent> GiftEventHelper::FindPersistedEventByType(GiftEventType giftEventType) {
    auto events = LoadEvents();
    if (!events) {
        return std::nullopt;
    }
    GiftEvent* latest = events->GetLatestEventOfType(giftEventType);
    if (!latest) {
        return std::nullopt;
    }
    // Copied before the removal, which would leave the pointer on a shifted element.
    const GiftEvent found = *latest;
    const std::size_t before = events->GetAllEvents().size();
    RemoveOldEventsByType(*events, found);
    if (events->GetAllEvents().size() != before) {
        StoreEvents(*events);
    }
    // Comes after the clean-up, so when the latest event is closed its older siblings are already
    // gone and none of them takes its place.
    if (!CheckEventConditions(found)) {
        return std::nullopt;
    }
    return found;
}

// Both bounds are strict: an event is not yet open at its exact start tick and no longer open at
// its end tick.
bool GiftEventHelper::CheckEventConditions(const GiftEvent& giftEvent) {
    const std::int64_t now = TimeHelper::LocalTimeNow().Ticks();
    return giftEvent.EndDate.Ticks() > now && giftEvent.StartDate.Ticks() < now &&
           !giftEvent.EventDisabledForMe && !giftEvent.ForceClosed && !giftEvent.DisabledForTimeHack;
}

// Null gives zero; an event past its end gives a negative span.
engine::TimeSpan GiftEventHelper::LeftDuration(const GiftEvent* giftEvent) {
    if (!giftEvent) {
        return engine::TimeSpan();
    }
    return engine::TimeSpan(giftEvent->EndDate.Ticks() - TimeHelper::GetServerTimeLocal().Ticks());
}

bool GiftEventHelper::ShouldAskForGiftEvents() {
    const engine::DateTime now = engine::DateTime::Now();
    // The time is set when a message is processed, so the wait runs from the last answer.
    if (now.Ticks() - _lastAskedDateTime.Ticks() < AskDurationInMinutes * engine::TimeSpan::kTicksPerMinute) {
        return false;
    }
    const auto& current = HelperLocator::CrownEventHelper().CurrentEvent;
    // A held crown event stops the asking until its end date has passed.
    return !current || current->EndDate.Ticks() < now.Ticks();
}

void GiftEventHelper::ProcessBackendGiftEventData(const engine::Json& message) {
    // Set before the message is looked at, so a malformed one starts the wait too.
    _lastAskedDateTime = engine::DateTime::Now();
    if (!LoadEvents()) {
        StoreEvents(GiftEventsData{});
    }
    if (!message.is_array()) {
        LogManager::Error(LogTags::GIFT_EVENT, "Gift event message is not a list: {0}", message.type_name());
        return;
    }
    for (const auto& element : message) {
        if (!element.is_object() || Int(element, "type") == static_cast<int>(GiftEventType::TreasureEvent)) {
            continue;
        }
        // Each element on the list as stored now: the kind hook may have written to it.
        GiftEventsData events = LoadEvents().value_or(GiftEventsData{});
        const int id = Int(element, "id");
        const int version = Int(element, "version");
        auto& list = events.GetAllEvents();
        auto existing =
            std::find_if(list.begin(), list.end(), [id](const GiftEvent& e) { return e.Id == id; });
        // The version alone decides whether an entry is refreshed; changed content under the same
        // version is ignored.
        if (existing != list.end() && existing->Version == version) {
            continue;
        }
        const auto type = static_cast<GiftEventType>(Int(element, "type"));
        const engine::nrbf::DateTime start = LocalFromUnix(element, "start_date");
        const engine::nrbf::DateTime end = LocalFromUnix(element, "end_date");
        const int maxLevel = Int(element, "max_level");
        GiftEvent* target = nullptr;
        if (existing != list.end()) {
            // A moved end changes the time left, which CheckForTimeHack would otherwise measure
            // against the old end. Zero means no earlier measurement.
            if (existing->EndDate.Ticks() != end.Ticks()) {
                existing->leftTimeForEventCheck = engine::nrbf::TimeSpan{};
            }
            // The fields are overwritten one by one and the entry is not replaced, so what it
            // gathered here stays, such as crownEventData with the player's step.
            existing->Name = Text(element, "name");
            existing->Id = id;
            existing->Data = Text(element, "data");
            existing->Type = type;
            existing->StartDate = start;
            existing->EndDate = end;
            existing->ForceClosed = Flag(element, "force_close");
            existing->MinLevel = Int(element, "min_level");
            existing->MaxLevel = maxLevel == 0 ? std::numeric_limits<int>::max() : maxLevel;
            LogManager::Debug(LogTags::GIFT_EVENT, "Gift Event Updated " + existing->Name);
            target = &*existing;
        } else {
            const GiftEvent* newer = events.GetLatestEventOfType(type);
            // When the latest of this type has id 7, an unknown id 5 is passed over.
            if (newer && newer->Id > id) {
                continue;
            }
            events.AddEvent(GiftEvent(id, Text(element, "name"), type, Text(element, "data"), start, end,
                                      Flag(element, "force_close"), Int(element, "min_level"), maxLevel));
            // Relies on AddEvent appending. The existing iterator may be invalid after the
            // insertion and is not used again.
            target = &events.GetAllEvents().back();
            LogManager::Debug(LogTags::GIFT_EVENT, "New Gift Event Recorded " + target->Name);
        }
        target->AppVersion = Text(element, "app_version");
        target->Version = version;
        target->IsPayer = Flag(element, "is_payer");
        target->IsNonPayer = Flag(element, "is_nonpayer");
        target->PlatformIOS = Flag(element, "is_ios");
        target->PlatformAndroid = Flag(element, "is_android");
        target->PlatformAmazon = Flag(element, "is_amazon");
        // The hook gets a copy, and the list is stored first: InitializeEvent loads the list
        // again, finds the entry by id and overwrites it with its completed copy. Storing this
        // list after the hook would undo that.
        GiftEvent merged = *target;
        StoreEvents(events);
        eventTypeSpecificInitializer(merged);
    }
    Services::GetDataService().Save();
}

void GiftEventHelper::eventTypeSpecificInitializer(GiftEvent& giftEvent) {
    if (giftEvent.Type == GiftEventType::CrownEvent) {
        HelperLocator::CrownEventHelper().InitializeEvent(giftEvent);
    }
}

bool GiftEventHelper::CheckEventSpecificConditions(GiftEvent& giftEvent) {
    if (giftEvent.Type == GiftEventType::CrownEvent) {
        HelperLocator::CrownEventHelper();
    }
    return true;
}

// Starts from disabled, so each early return leaves the event closed, and only the last test opens
// it. The flag is set on the argument alone; the caller has to store it.
bool GiftEventHelper::CheckEventEnterConditions(GiftEvent& giftEvent) {
    giftEvent.EventDisabledForMe = true;
    const int level = UserLevelDataHelper::GetMaxReachedCoreLevel();
    // Both ends are included: with 10 to 20, levels 10 and 20 pass and 21 fails.
    if (level > giftEvent.MaxLevel || level < giftEvent.MinLevel) {
        LogManager::Debug(
            LogTags::GIFT_EVENT,
            "Gift Event Disabled For Me > LevelCap > MinLevel:" + std::to_string(giftEvent.MinLevel) +
                " MaxLevel:" + std::to_string(giftEvent.MaxLevel) + " CurrentLevel:" + std::to_string(level));
        return false;
    }
    const bool payer = PayerCondition::IsPayer();
    // Each player is tested against the flag of their own group, so an event with both flags set
    // admits everyone and one with neither admits nobody.
    if (payer ? !giftEvent.IsPayer : !giftEvent.IsNonPayer) {
        auto text = [](bool b) { return std::string(b ? "True" : "False"); };
        LogManager::Debug(
            LogTags::GIFT_EVENT,
            "Gift Event Disabled For Me > Payer Segment > isPayerAvailable:" + text(giftEvent.IsPayer) +
                " isNonPayerAvailable:" + text(giftEvent.IsNonPayer) + " CurrentAPyerState:" + text(payer));
        return false;
    }
    CheckEventSpecificConditions(giftEvent);
    if (!giftEvent.PlatformAndroid) {
        LogManager::Debug(
            LogTags::GIFT_EVENT,
            "Gift Event Disabled For Me > Platform Segment > Platform is Android but not alloved");
        return false;
    }
    // An empty rule admits every version. Otherwise the text is compared by
    // CurrentVersionCondition, which also fails when the client's own version is not a number.
    if (giftEvent.AppVersion.empty() ||
        ConditionFactory::Create("app_version", giftEvent.AppVersion)->IsConditionMet()) {
        giftEvent.EventDisabledForMe = false;
        return true;
    }
    LogManager::Debug(LogTags::GIFT_EVENT,
                      "Gift Event Disabled For Me > App Version Segment > Wanted condition: " +
                          giftEvent.AppVersion + " Current version" + Constants::Version);
    return false;
}

// The time left should shrink between checks. If 60 minutes were left last time and the clock is
// set back two hours, 180 are left: the growth of 120 exceeds the 10 allowed, and the event is
// disabled. The result goes into the argument, which the caller has to store.
bool GiftEventHelper::CheckForTimeHack(GiftEvent& giftEvent) {
    const std::int64_t left = giftEvent.EndDate.Ticks() - engine::DateTime::Now().Ticks();
    const std::int64_t stored = giftEvent.leftTimeForEventCheck.ticks;
    const std::int64_t tenMinutes = 10 * engine::TimeSpan::kTicksPerMinute;
    // A stored 0 means there was no earlier check, so the first call only records.
    if (stored != 0 && left - stored > tenMinutes) {
        giftEvent.DisabledForTimeHack = true;
        LogManager::Debug(LogTags::GIFT_EVENT,
                          "Gift Event Disabled for a while >  name: " + giftEvent.Name +
                              " disabled time hack for : " +
                              std::to_string((left - stored) / engine::TimeSpan::kTicksPerMinute));
        return true;
    }
    // Reached only when the check passes. A failed one keeps the old value, so the event opens
    // again once the time left is back within ten minutes of it.
    giftEvent.leftTimeForEventCheck.ticks = left;
    giftEvent.DisabledForTimeHack = false;
    return false;
}

}  // namespace game
