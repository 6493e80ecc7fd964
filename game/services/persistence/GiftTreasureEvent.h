/*
 * Holds the progress of a treasure event, its two gifts and the level last selected. setGifts
 * builds both gifts together, and Fields names the members to a visitor.
 */
#pragma once

#include <vector>

#include "game/services/persistence/GiftData.h"
#include "game/services/persistence/LevelDifficultyType.h"
#include "game/services/persistence/TreasureLevelData.h"

namespace game {

// Per-kind data of a treasure event.
struct GiftTreasureEvent {
    std::vector<LevelDifficultyType> levelDifficulty;
    GiftData lifeGift;
    GiftData goldGift;
    bool claimed = false;
    int lastUnlockedLevel = 1;
    // Starts at -1 while lastUnlockedLevel starts at 1, so a new record does not look as if level
    // 1 had been selected.
    int lastSelectedLevelNo = -1;
    TreasureLevelData lastSelectedLevelData;

    void init() {}
    // Replaces both gifts at once, with the item types fixed here: setGifts(3, 100) builds
    // lifeGift from type 11 and 3, and goldGift from type 12 and 100.
    void setGifts(int life, int gold) {
        lifeGift = GiftData(static_cast<InventoryItemType>(11), life);
        goldGift = GiftData(static_cast<InventoryItemType>(12), gold);
    }

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftTreasureEvent";

    template <class V>
    static void Fields(V&& v) {
        v("levelDifficulty", &GiftTreasureEvent::levelDifficulty);
        v("lifeGift", &GiftTreasureEvent::lifeGift);
        v("goldGift", &GiftTreasureEvent::goldGift);
        v("claimed", &GiftTreasureEvent::claimed);
        v("lastUnlockedLevel", &GiftTreasureEvent::lastUnlockedLevel);
        v("lastSelectedLevelNo", &GiftTreasureEvent::lastSelectedLevelNo);
        v("lastSelectedLevelData", &GiftTreasureEvent::lastSelectedLevelData);
    }
};

}  // namespace game
