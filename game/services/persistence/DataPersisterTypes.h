#pragma once

#include "engine/serial/Binder.h"

namespace game {

// Binds the service layer's stored records and enums to their type names in the save files and adds
// them to the one whitelist of stored types (StoredTypes), once, on first use. Main thread only.
class DataPersisterTypes {
public:
    static const engine::nrbf::Binder& Binder();
    // "VellGames.Korvane.Common.InventoryItemType", the key of the inventory tables.
    static constexpr const char* kInventoryItemTypeName = "VellGames.Korvane.Common.InventoryItemType";
    static constexpr const char* kStateTypeName = "VellGames.Korvane.Helpers.DataHelpers.State";
    static constexpr const char* kGiftEventTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftEventType";
    static constexpr const char* kLevelDifficultyTypeName =
        "VellGames.Korvane.Helpers.GiftEvents.LevelDifficultyType";
    static constexpr const char* kLevelParentTypeName =
        "VellGames.Korvane.Helpers.GiftEvents.LevelParentType";
};

}  // namespace game
