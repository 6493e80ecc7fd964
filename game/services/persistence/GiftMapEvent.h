/*
 * Holds the levels, gifts and progress of a map event, and names its members to a visitor through
 * Fields.
 */
#pragma once

#include <string>
#include <vector>

#include "game/services/persistence/GiftData.h"

namespace game {

// Per-kind data of a map event.
struct GiftMapEvent {
    std::vector<std::string> levelFileNames;
    std::string backgroundName;
    std::vector<GiftData> gifts;
    int lastUnlockedLevel = 1;
    bool claimed = false;

    void init() {
        levelFileNames.clear();
        gifts.clear();
    }

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftMapEvent";

    // Hands the visitor each name with a pointer to its member, not a value. A member added above
    // without a line here stays unseen by the visitor.
    template <class V>
    static void Fields(V&& v) {
        v("levelFileNames", &GiftMapEvent::levelFileNames);
        v("backgroundName", &GiftMapEvent::backgroundName);
        v("gifts", &GiftMapEvent::gifts);
        v("lastUnlockedLevel", &GiftMapEvent::lastUnlockedLevel);
        v("claimed", &GiftMapEvent::claimed);
    }
};

}  // namespace game
