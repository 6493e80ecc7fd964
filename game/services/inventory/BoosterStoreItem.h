#pragma once

#include "game/services/data/InventoryItemType.h"

namespace game {

// A booster kind with a count of its own, apart from the inventory; nothing in the game keeps one.
class BoosterStoreItem {
public:
    BoosterStoreItem(InventoryItemType type, int count) : BoosterCount(count), Type(type) {}

    // Minus one, never below 0.
    void DecreaseBoosterCount() {
        if (BoosterCount > 0) {
            --BoosterCount;
        }
    }
    void IncreaseBoosterCount(int amount) { BoosterCount += amount; }
    void SetBoosterCount(int amount) { BoosterCount = amount; }

    int BoosterCount;
    InventoryItemType Type;
};

}  // namespace game
