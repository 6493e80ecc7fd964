/*
 * Names a bundle's discount label; StoreItemData::ToString indexes its names by these values.
 */
#pragma once

namespace game {

enum class StoreItemDiscountType : int {
    None = 0,
    Sale = 1,
    MostPopular = 2,
    BestValue = 3,
};

}  // namespace game
