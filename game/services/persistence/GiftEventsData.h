#pragma once

#include <string>
#include <vector>

#include "game/services/persistence/GiftEvent.h"
#include "game/services/persistence/GiftEventType.h"

namespace game {

// The stored list of gift events (the framework store's GiftEvent entry).
struct GiftEventsData {
    std::string Name;
    std::vector<GiftEvent> _giftEvents;

    GiftEvent& operator[](std::size_t index) { return _giftEvents.at(index); }
    void AddEvent(GiftEvent giftEvent) { _giftEvents.push_back(std::move(giftEvent)); }
    std::vector<GiftEvent>& GetAllEvents() { return _giftEvents; }
    // The event of that kind with the highest id (the first of equal ones), or null.
    GiftEvent* GetLatestEventOfType(GiftEventType type);

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftEventsData";

    template <class V>
    static void Fields(V&& v) {
        v("Name", &GiftEventsData::Name);
        v("_giftEvents", &GiftEventsData::_giftEvents);
    }
};

}  // namespace game
