#pragma once

#include "game/services/data/InventoryItemType.h"

namespace game {

// Small lookups shared by the game's screens.
class CommonUtil {
public:
    CommonUtil() = delete;

    // The booster of a type number: Puzzle (10) to Thunder (15) as they are, every other number Tnt.
    // InventoryItemTypeFromId is the checked conversion of any backend item id.
    static constexpr InventoryItemType GetInventoryItemTypeByTypeNum(int typeNum) {
        if (typeNum >= static_cast<int>(InventoryItemType::Puzzle) &&
            typeNum <= static_cast<int>(InventoryItemType::Thunder)) {
            return static_cast<InventoryItemType>(typeNum);
        }
        return InventoryItemType::Tnt;
    }
};

}  // namespace game
