/*
 * Pays a reward out by its kind and gives that kind a text form. Claim sends unlimited lives to
 * LivesHelper and life items and boosters to the inventory, while ToString and GetNameByType draw
 * on two separate sets of names.
 */
#include "game/services/inventory/InventoryItem.h"

#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/InventoryItemTypeName.h"
#include "game/services/lives/LivesHelper.h"

namespace game {

void InventoryItem::Claim(InventoryHelper& inventory) const {
    using T = InventoryItemType;
    switch (RewardType) {
        case T::UnlimitedLives:
            // Amount counts as hours here, so 2 gives two hours; RewardGrantHelper reads the
            // amount of the same kind as minutes.
            LivesHelper::ActivateUnlimitedLives(Amount);
            break;
        case T::TreasureLife:
        case T::FortuneWheelLife:
        case T::GiftedLife:
        case T::Tnt:
        case T::Puzzle:
        case T::Timer:
        case T::Hammer:
        case T::DoubleBall:
        case T::LaserBall:
        case T::Thunder:
            inventory.AddInventoryItem(RewardType, Amount, "claim");
            break;
        // Other kinds, such as Coin and Life, end here with nothing granted and nothing logged.
        default:
            break;
    }
}

void InventoryItem::Claim() const {
    Claim(HelperLocator::InventoryHelper());
}

std::string InventoryItem::ToString() const {
    return std::to_string(Amount) + std::string(InventoryItemTypeName(RewardType));
}

std::string InventoryItem::GetNameByType(InventoryItemType type) {
    using T = InventoryItemType;
    switch (type) {
        case T::Coin:
            return "coin";
        case T::TreasureLife:
            return "treasure_life";
        case T::FortuneWheelLife:
            return "fortune_wheel_life";
        case T::GiftedLife:
            return "life";
        case T::Tnt:
            return "tnt";
        case T::Puzzle:
            return "puzzle";
        case T::Timer:
            return "timer";
        default:
            return "none";
    }
}

}  // namespace game
