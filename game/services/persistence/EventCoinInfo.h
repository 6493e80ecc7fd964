/*
 * Holds an event id and an amount, and lists both under their stored names so that
 * DataPersisterTypes can bind the record.
 */
#pragma once

#include <string>

namespace game {

// An entry of the inventory's event-coin queue.
struct EventCoinInfo {
    int EventId = 0;
    int Amount = 0;

    EventCoinInfo() = default;
    EventCoinInfo(int eventId, int amount) : EventId(eventId), Amount(amount) {}

    std::string ToString() const;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.EventCoinInfo";
    static constexpr bool kValueType = false;

    template <class V>
    static void Fields(V&& v) {
        v("EventId", &EventCoinInfo::EventId);
        v("Amount", &EventCoinInfo::Amount);
    }

    // Both members must match: (3, 10) equals (3, 10) but not (3, 20).
    bool operator==(const EventCoinInfo&) const = default;
};

}  // namespace game
