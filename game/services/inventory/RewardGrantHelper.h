#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "game/services/data/InventoryItemType.h"

namespace game {

class IDataPersister;
class InventoryHelper;

// The one way the meta game pays a reward: Life adds lives (the inventory's Life entry is the lives-full
// date, not a count), UnlimitedLives runs unlimited lives for `amount` minutes, every other kind goes
// to the inventory. The save is forced right after, so a claim flag set before the grant is written with
// it and a quit during the popup that shows the reward loses nothing. Static, main thread only; bound
// at start-up.
class RewardGrantHelper {
public:
    RewardGrantHelper() = delete;

    using Rewards = std::vector<std::pair<InventoryItemType, int>>;

    static void Bind(InventoryHelper* inventory, IDataPersister* persister);

    // False, granting nothing, when unbound. A non-positive amount is logged and skipped.
    static bool Grant(InventoryItemType type, int amount, std::string_view source);
    static bool Grant(const Rewards& rewards, std::string_view source);

private:
    static void GrantOne(InventoryItemType type, int amount, std::string_view source);
};

}  // namespace game
