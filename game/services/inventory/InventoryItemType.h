#pragma once

// Moved down to game/services/data; include that.
#include "game/services/data/InventoryItemType.h"
