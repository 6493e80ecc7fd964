/*
 * Pays rewards and forces one save after the whole list is paid. Both Grant overloads end in the
 * list version, which checks the binding, sends each pair through GrantOne and then saves. Bind
 * must come first, and the two lives kinds also rely on LivesHelper's own binding.
 */
#include "game/services/inventory/RewardGrantHelper.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/InventoryItemTypeName.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

namespace {

struct Bound {
    InventoryHelper* inventory = nullptr;
    IDataPersister* persister = nullptr;
};

Bound& Binding() {
    static Bound bound;
    return bound;
}

}  // namespace

// Keeps bare pointers without owning them, so both objects must outlive their use here. Passing
// null for either makes Grant return false again.
void RewardGrantHelper::Bind(InventoryHelper* inventory, IDataPersister* persister) {
    Binding() = Bound{inventory, persister};
}

bool RewardGrantHelper::Grant(InventoryItemType type, int amount, std::string_view source) {
    return Grant(Rewards{{type, amount}}, source);
}

bool RewardGrantHelper::Grant(const Rewards& rewards, std::string_view source) {
    const Bound& bound = Binding();
    if (!bound.inventory || !bound.persister) {
        LogManager::Error(LogTags::COINS, "RewardGrantHelper > Not bound; {0} reward(s) from {1} not granted",
                          rewards.size(), std::string(source));
        return false;
    }
    for (const auto& [type, amount] : rewards)
        GrantOne(type, amount, source);
    // Also runs when GrantOne skipped entries for a non-positive amount; such a skip does not stop
    // the rest of the list, and the result is still true.
    bound.persister->ForceSave();
    return true;
}

void RewardGrantHelper::GrantOne(InventoryItemType type, int amount, std::string_view source) {
    if (amount <= 0) {
        LogManager::Error(LogTags::COINS,
                          "RewardGrantHelper > Skipped {0} x{1} from {2}: not a positive amount",
                          InventoryItemTypeName(type), amount, std::string(source));
        return;
    }
    switch (type) {
        case InventoryItemType::Life:
            LivesHelper::IncreaseLives(amount, false);
            break;
        case InventoryItemType::UnlimitedLives:
            // Dividing by 60.0 keeps the fraction: 30 minutes become 0.5 hours, where integer
            // division would give 0.
            LivesHelper::ActivateUnlimitedLives(amount / 60.0);
            break;
        default:
            Binding().inventory->AddInventoryItem(type, amount, source);
            break;
    }
}

}  // namespace game
