#pragma once

namespace game {

// One reward: an item kind (InventoryItemType number) and its amount.
struct RewardInfo {
    int id = 0;
    int amount = 0;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "VellGames.Korvane.Core.Data.RewardInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("id", &RewardInfo::id);
        v("amount", &RewardInfo::amount);
    }

    bool operator==(const RewardInfo&) const = default;
};

}  // namespace game
