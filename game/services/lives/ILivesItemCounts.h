#pragma once

#include "game/services/data/InventoryItemType.h"

namespace game {

// What lives need of the inventory, which keeps their dates as item counts (Life, UnlimitedLives): the
// inventory implements it, so lives sit below the inventory that claims unlimited lives through them.
class ILivesItemCounts {
public:
    virtual ~ILivesItemCounts() = default;
    virtual int GetInventoryItemCount(InventoryItemType type) = 0;
    virtual void SetInventoryItemCount(InventoryItemType type, int count) = 0;
};

}  // namespace game
