/*
 * Pays out one gift: the amount goes to LivesHelper for unlimited lives, and to the inventory as a
 * booster count for every other type.
 */
#include "game/services/persistence/GiftData.h"

#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"

namespace game {

void GiftData::claimGiftByType() const {
    if (type == InventoryItemType::UnlimitedLives) {
        LivesHelper::ActivateUnlimitedLives(amount);
    } else {
        HelperLocator::InventoryHelper().AddBooster(type, amount);
    }
}

}  // namespace game
