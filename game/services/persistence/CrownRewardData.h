/*
 * Describes one reward as an item type and an amount, None and 0 by default, and names both
 * members to a visitor through Fields.
 */
#pragma once

#include "game/services/data/InventoryItemType.h"

namespace game {

// A reward of one crown step.
struct CrownRewardData {
    InventoryItemType Type = InventoryItemType::None;
    int Amount = 0;

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.CrownRewardData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("Type", &CrownRewardData::Type);
        v("Amount", &CrownRewardData::Amount);
    }
};

}  // namespace game
