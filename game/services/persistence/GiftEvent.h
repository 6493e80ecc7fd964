/*
 * Describes one timed event together with the list of its stored fields. The longer constructor
 * sets the identity, window and level range; the remaining members keep their defaults until
 * something assigns them. Fields gives each member with its stored name to a visitor, which is how
 * DataPersisterTypes binds the record, so a new member has to be listed there to be saved.
 */
#pragma once

#include <limits>
#include <optional>
#include <string>

#include "engine/serial/Primitives.h"
#include "game/services/persistence/CrownEvent.h"
#include "game/services/persistence/GiftChestEvent.h"
#include "game/services/persistence/GiftEventType.h"
#include "game/services/persistence/GiftMapEvent.h"
#include "game/services/persistence/GiftTreasureEvent.h"
#include "game/services/persistence/GiftTreeHouseEvent.h"

namespace game {

// A timed event: a window in the device's local time, the range of highest reached levels that may
// enter, segment flags, and data of its own kind (only the crown data is ever filled).
struct GiftEvent {
    int Id = 0;
    std::string Name;
    std::string Data;
    GiftEventType Type = GiftEventType::ChestGiftEvent;
    engine::nrbf::DateTime StartDate;
    engine::nrbf::DateTime EndDate;
    bool ForceClosed = false;
    int MinLevel = 0;
    // A default-made event has a plain 0 here; the other constructor turns a 0 into the largest
    // int.
    int MaxLevel = 0;
    int Version = 0;
    std::string AppVersion;
    bool IsPayer = false;
    bool IsNonPayer = false;
    bool PlatformIOS = false;
    bool PlatformAndroid = false;
    bool PlatformAmazon = false;
    bool EventDisabledForMe = false;
    engine::nrbf::TimeSpan leftTimeForEventCheck;
    bool DisabledForTimeHack = false;
    // Empty by default, as are the four below. Nothing in the struct ties them to Type, so code
    // that changes the type has to see to the matching data itself.
    std::optional<GiftChestEvent> chestGiftEventData;
    std::optional<GiftMapEvent> mapGiftEventData;
    std::optional<GiftTreasureEvent> treasureGiftEventData;
    std::optional<GiftTreeHouseEvent> treeHouseGiftEventData;
    std::optional<CrownEvent> crownEventData;

    GiftEvent() = default;
    // Dates in local time; a maximum level of 0 admits every level from the minimum up.
    GiftEvent(int id, std::string name, GiftEventType type, std::string data, engine::nrbf::DateTime start,
              engine::nrbf::DateTime end, bool forceClosed, int minLevel, int maxLevel);

    // The enum's underlying type is int32, so the cast takes the number as it is: 3 gives
    // MapGiftEvent, while 9 gives a value that matches no enumerator. Pass 1 to 7.
    void setType(int type) { Type = static_cast<GiftEventType>(type); }

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftEvent";

    template <class V>
    static void Fields(V&& v) {
        // These strings are the names used in existing saves, so renaming a member must leave its
        // string alone.
        v("Id", &GiftEvent::Id);
        v("Name", &GiftEvent::Name);
        v("Data", &GiftEvent::Data);
        v("Type", &GiftEvent::Type);
        v("StartDate", &GiftEvent::StartDate);
        v("EndDate", &GiftEvent::EndDate);
        v("ForceClosed", &GiftEvent::ForceClosed);
        v("MinLevel", &GiftEvent::MinLevel);
        v("MaxLevel", &GiftEvent::MaxLevel);
        v("Version", &GiftEvent::Version);
        v("AppVersion", &GiftEvent::AppVersion);
        v("IsPayer", &GiftEvent::IsPayer);
        v("IsNonPayer", &GiftEvent::IsNonPayer);
        v("PlatformIOS", &GiftEvent::PlatformIOS);
        v("PlatformAndroid", &GiftEvent::PlatformAndroid);
        v("PlatformAmazon", &GiftEvent::PlatformAmazon);
        v("EventDisabledForMe", &GiftEvent::EventDisabledForMe);
        v("leftTimeForEventCheck", &GiftEvent::leftTimeForEventCheck);
        v("DisabledForTimeHack", &GiftEvent::DisabledForTimeHack);
        v("chestGiftEventData", &GiftEvent::chestGiftEventData);
        v("mapGiftEventData", &GiftEvent::mapGiftEventData);
        v("treasureGiftEventData", &GiftEvent::treasureGiftEventData);
        v("treeHouseGiftEventData", &GiftEvent::treeHouseGiftEventData);
        v("crownEventData", &GiftEvent::crownEventData);
    }
};

}  // namespace game
