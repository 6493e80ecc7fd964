/*
 * Pairs a start level with the last chest level given, which is 0 in a new object, and names both
 * for the binder.
 */
#pragma once

namespace game {

// Per-kind data of a chest event.
struct GiftChestEvent {
    int StartLevel = 0;
    int LastGivenChestLevel = 0;

    GiftChestEvent() = default;
    explicit GiftChestEvent(int startLevel) : StartLevel(startLevel) {}

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftChestEvent";

    template <class V>
    static void Fields(V&& v) {
        v("StartLevel", &GiftChestEvent::StartLevel);
        v("LastGivenChestLevel", &GiftChestEvent::LastGivenChestLevel);
    }
};

}  // namespace game
