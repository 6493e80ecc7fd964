/*
 * Turns a numeric type and subtype into an inventory kind once, in the constructor, and prints the
 * stored result as one line of text.
 */
#include "game/services/store/SaleItem.h"

#include "engine/text/Format.h"
#include "game/services/inventory/InventoryItemTypeName.h"

namespace game {

// A code without a case is not an error: the header's defaults stay, so type 9 gives None. The
// booster flag is set before the subtype is looked at, so type 4 with subtype 3 gives LaserBall,
// while type 4 with subtype 7 gives None with IsBoosterItem still true. The subtype is ignored for
// every type but 4.
SaleItem::SaleItem(int id, int amount, int type, int subtype) : Id(id), Amount(amount) {
    switch (type) {
        case 1:
            SaleItemType = InventoryItemType::Coin;
            break;
        case 2:
            SaleItemType = InventoryItemType::Life;
            break;
        case 3:
            SaleItemType = InventoryItemType::StarChest;
            break;
        case 4:
            IsBoosterItem = true;
            switch (subtype) {
                case 1:
                    SaleItemType = InventoryItemType::Hammer;
                    break;
                case 2:
                    SaleItemType = InventoryItemType::DoubleBall;
                    break;
                case 3:
                    SaleItemType = InventoryItemType::LaserBall;
                    break;
                case 4:
                    SaleItemType = InventoryItemType::Thunder;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

std::string SaleItem::ToString() const {
    return engine::Format("[SaleItem: Id={0}, Amount={1}, IsBoosterItem={2}, SaleItemType={3}]", Id, Amount,
                          std::string(IsBoosterItem ? "True" : "False"),
                          std::string(InventoryItemTypeName(SaleItemType)));
}

}  // namespace game
