#pragma once

#include <string>

#include "game/services/data/InventoryItemType.h"

namespace game {

// An item of a sale package; nothing in the game builds one.
class SaleItem {
public:
    // Type 1 coins, 2 lives, 3 a star chest, 4 a booster by subtype (1 Hammer, 2 DoubleBall,
    // 3 LaserBall, 4 Thunder); anything else None.
    SaleItem(int id, int amount, int type, int subtype);

    int Id;
    int Amount;
    bool IsBoosterItem = false;
    InventoryItemType SaleItemType = InventoryItemType::None;

    std::string ToString() const;
};

}  // namespace game
