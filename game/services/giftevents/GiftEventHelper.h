#pragma once

#include <optional>

#include "engine/serial/Json.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "game/services/persistence/GiftEvent.h"
#include "game/services/persistence/GiftEventsData.h"

namespace game {

// Finds the current gift event of a kind in the framework store and tells its time left. Also holds
// the parts of a backend-driven event service (the download merge, the entry test, the clock test and
// the crown event's hook), which nothing in the game calls. Main thread only.
class GiftEventHelper {
public:
    static constexpr int AskDurationInMinutes = 10;

    // The latest event of the kind when it runs now; older events of the kind are dropped from the
    // stored list (in memory; they leave the file with the store's next save).
    static std::optional<GiftEvent> FindPersistedEventByType(GiftEventType giftEventType);
    // Started and not ended (strictly, in local time) and not closed or disabled.
    static bool CheckEventConditions(const GiftEvent& giftEvent);
    // The end minus the server-corrected local time; zero for no event.
    static engine::TimeSpan LeftDuration(const GiftEvent* giftEvent);

    static bool ShouldAskForGiftEvents();
    // Merges a JSON array of events into the stored list and marks the store for saving.
    static void ProcessBackendGiftEventData(const engine::Json& message);
    static void eventTypeSpecificInitializer(GiftEvent& giftEvent);
    static bool CheckEventSpecificConditions(GiftEvent& giftEvent);
    // The entry test of the level range, payer segment, platform and app version; sets
    // EventDisabledForMe unless every part passes.
    static bool CheckEventEnterConditions(GiftEvent& giftEvent);
    // True (and the event disabled) when the time left grew by more than 10 minutes since the last
    // look: the clock was set back.
    static bool CheckForTimeHack(GiftEvent& giftEvent);

    // The stored list, or none; a stored value that is not a list is logged and read as none.
    static std::optional<GiftEventsData> LoadEvents();
    static void StoreEvents(const GiftEventsData& events);
    // Drops every other event of the latest's kind, from the end backwards.
    static void RemoveOldEventsByType(GiftEventsData& events, const GiftEvent& latest);

    static engine::DateTime ToLocal(const engine::nrbf::DateTime& date);
    static engine::nrbf::DateTime FromLocal(const engine::DateTime& date);
    static void ResetAskTime() { _lastAskedDateTime = engine::DateTime::MinValue(); }

private:
    static inline engine::DateTime _lastAskedDateTime = engine::DateTime::MinValue();
};

}  // namespace game
