#pragma once

#include <cstdint>
#include <optional>

namespace game {

// The item kinds. Each value is also the item id of the backend's inventory sync, so the numbers
// never change.
enum class InventoryItemType : std::int32_t {
    None = 0,
    Coin = 1,
    // Not counts: the date lives are full again and the end of unlimited lives, in Unix seconds.
    Life = 2,
    UnlimitedLives = 3,
    TreasureLife = 4,
    FortuneWheelLife = 5,
    GiftedLife = 6,
    StarChest = 7,
    Rotor = 8,
    Tnt = 9,
    Puzzle = 10,
    Timer = 11,
    Hammer = 12,
    DoubleBall = 13,
    LaserBall = 14,
    Thunder = 15,
    IronBlocks = 16,
    SuperAim = 17,
    AddBalls = 18,
    PowerBall = 19,
    Undo = 20,
    RandomChest = 21,
    SelectChest = 22,
    PreGameBoosterRandomChest = 23,
    PreGameBoosterSelectChest = 24,
    InGameBoosterRandomChest = 25,
    InGameBoosterSelectChest = 26,
};

inline constexpr std::int32_t kFirstInventoryItemId = 0;
inline constexpr std::int32_t kLastInventoryItemId = 26;

// The kind of a backend item id, or nullopt for an id this build does not know.
constexpr std::optional<InventoryItemType> InventoryItemTypeFromId(std::int64_t id) {
    if (id < kFirstInventoryItemId || id > kLastInventoryItemId)
        return std::nullopt;
    return static_cast<InventoryItemType>(id);
}

// Life and UnlimitedLives hold dates; sums and shown counts must leave them out.
constexpr bool HoldsDate(InventoryItemType type) {
    return type == InventoryItemType::Life || type == InventoryItemType::UnlimitedLives;
}

}  // namespace game
