#pragma once

#include <string_view>

#include "game/services/data/InventoryItemType.h"

namespace game {

// The kind's name as the program spells it ("Hammer", "UnlimitedLives"); the number for a value outside
// the known kinds is not named: "Unknown".
std::string_view InventoryItemTypeName(InventoryItemType type);

}  // namespace game
