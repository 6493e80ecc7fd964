/*
 * Turns table rewards into pairs of item kind and amount, in table order and without merging
 * duplicates, so two entries of one kind stay two pairs.
 */
#include "game/meta/common/RewardEntries.h"

#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

RewardEntries::List RewardEntries::Read(const std::vector<RewardInfo>& rewards, std::string_view where,
                                        int times) {
    List list;
    for (const RewardInfo& reward : rewards) {
        // The id may match no kind, so type is tested before it is dereferenced.
        const auto type = InventoryItemTypeFromId(reward.id);
        if (!type || *type == InventoryItemType::None || reward.amount <= 0) {
            LogManager::Error(LogTags::COINS, "RewardEntries > {0}: skipped the reward {1} x{2}",
                              std::string(where), reward.id, reward.amount);
            continue;
        }
        // An amount of 50 read with times 2 is listed as 100.
        list.emplace_back(*type, reward.amount * times);
    }
    return list;
}

}  // namespace game
