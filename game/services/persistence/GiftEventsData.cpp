/*
 * Searches the stored gift events by kind in one pass; the pointer it returns goes into the
 * vector, so a later AddEvent may invalidate it.
 */
#include "game/services/persistence/GiftEventsData.h"

namespace game {

GiftEvent* GiftEventsData::GetLatestEventOfType(GiftEventType type) {
    GiftEvent* latest = nullptr;
    for (auto& e : _giftEvents) {
        if (e.Type == type && (!latest || e.Id > latest->Id)) {
            latest = &e;
        }
    }
    return latest;
}

}  // namespace game
