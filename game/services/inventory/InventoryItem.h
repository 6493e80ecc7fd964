#pragma once

#include <string>

#include "game/services/data/InventoryItemType.h"

namespace game {

class InventoryHelper;

// A reward: an amount of one item kind.
class InventoryItem {
public:
    InventoryItem(InventoryItemType rewardType, int amount) : RewardType(rewardType), Amount(amount) {}

    InventoryItemType RewardType;
    int Amount;

    // Hands the reward to the player: hours of unlimited lives go to the lives service, life items and
    // boosters are added to the inventory; coins (added by the coin store), chests, Life, Rotor and the
    // item kinds from IronBlocks on are not claimed here.
    void Claim(InventoryHelper& inventory) const;
    // Into the locator's inventory.
    void Claim() const;
    // "5Hammer".
    std::string ToString() const;

    static int GetIdFromInventoryItem(InventoryItemType type) { return static_cast<int>(type); }
    static InventoryItemType GetInventoryItemFromId(int id) { return static_cast<InventoryItemType>(id); }
    static InventoryItemType GetBoosterTypeFromId(int id) { return static_cast<InventoryItemType>(id); }
    static int GetBoosterIdFromType(InventoryItemType type) {
        return type == InventoryItemType::None ? -1 : static_cast<int>(type);
    }
    // The fixed reward names: "coin", "treasure_life", "fortune_wheel_life", "life" (GiftedLife), "tnt",
    // "puzzle", "timer"; "none" for every other kind.
    static std::string GetNameByType(InventoryItemType type);
};

}  // namespace game
