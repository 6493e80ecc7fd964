/*
 * Looks up an item kind's name in a compile-time table indexed by the enum's number, with a range
 * check in front of the lookup.
 */
#include "game/services/inventory/InventoryItemTypeName.h"

#include <array>

namespace game {

std::string_view InventoryItemTypeName(InventoryItemType type) {
    // The order must follow the enum's numbers: index 12 gives "Hammer". If the last id grows
    // without a new entry, the missing name is an empty string, not a compile error.
    static constexpr std::array<std::string_view, kLastInventoryItemId + 1> kNames = {
        "None",
        "Coin",
        "Life",
        "UnlimitedLives",
        "TreasureLife",
        "FortuneWheelLife",
        "GiftedLife",
        "StarChest",
        "Rotor",
        "Tnt",
        "Puzzle",
        "Timer",
        "Hammer",
        "DoubleBall",
        "LaserBall",
        "Thunder",
        "IronBlocks",
        "SuperAim",
        "AddBalls",
        "PowerBall",
        "Undo",
        "RandomChest",
        "SelectChest",
        "PreGameBoosterRandomChest",
        "PreGameBoosterSelectChest",
        "InGameBoosterRandomChest",
        "InGameBoosterSelectChest",
    };
    const auto id = static_cast<std::int32_t>(type);
    // Checked while still signed, since a negative id would turn into a huge index once cast to
    // size_t.
    if (id < kFirstInventoryItemId || id > kLastInventoryItemId) {
        return "Unknown";
    }
    return kNames[static_cast<std::size_t>(id)];
}

}  // namespace game
