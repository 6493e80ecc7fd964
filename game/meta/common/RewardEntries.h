#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "game/services/data/InventoryItemType.h"
#include "game/services/data/RewardInfo.h"

namespace game {

// The rewards of a daily feature's table entry as the grant helper takes them. An entry whose id is no
// item kind, or whose amount is not positive, is skipped with a logged error naming where it was read.
class RewardEntries {
public:
    RewardEntries() = delete;

    using List = std::vector<std::pair<InventoryItemType, int>>;

    static List Read(const std::vector<RewardInfo>& rewards, std::string_view where, int times = 1);
};

}  // namespace game
