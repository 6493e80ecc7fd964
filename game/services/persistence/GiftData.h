#pragma once

#include "game/services/data/InventoryItemType.h"

namespace game {

// A reward of an event: an item kind and an amount.
struct GiftData {
    InventoryItemType type = InventoryItemType::None;
    int amount = 0;

    GiftData() = default;
    GiftData(InventoryItemType t, int a) : type(t), amount(a) {}

    // Unlimited lives for `amount` hours, any other kind into the inventory.
    void claimGiftByType() const;
    void AddCoins(int) {}
    static int getByTypeNum(int typeNum) { return typeNum; }

    static constexpr const char* kTypeName = "VellGames.Korvane.Helpers.GiftEvents.GiftData";

    template <class V>
    static void Fields(V&& v) {
        v("type", &GiftData::type);
        v("amount", &GiftData::amount);
    }
};

}  // namespace game
