#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/inventory/InventoryItem.h"
#include "game/services/persistence/SaleScreenBundleItem.h"
#include "game/services/store/StoreItemDiscountType.h"
#include "game/services/store/StoreItemType.h"

namespace game {

class InventoryHelper;

// One item of the coin store: a coin pack, or a bundle of coins with boosters and unlimited lives.
class StoreItemData {
public:
    StoreItemData(StoreItemType itemType, int stepId, StoreItemDiscountType discountType,
                  SaleScreenBundleItem screenItem, std::vector<InventoryItem> inventoryItems,
                  std::optional<InventoryItem> unlimitedLivesItem);

    StoreItemType ItemType;
    StoreItemDiscountType DiscountType;
    SaleScreenBundleItem ScreenItem;
    std::vector<InventoryItem> InventoryItems;  // empty for coin packs
    std::optional<InventoryItem> UnlimitedLivesItem;
    int StepId;
    bool ShowInLess = false;

    const std::string& PackageId() const { return ScreenItem.Id; }
    int CoinAmount() const { return ScreenItem.Value; }
    bool IsStarterBundle() const { return ItemType == StoreItemType::Bundle && StepId == 1; }
    bool IsWatchAdsItem() const { return ScreenItem.DefaultPrice == "Free"; }
    bool IsPriceReady() const { return true; }
    // The store's local price when the plug-in gave one, else the default price text.
    std::string GetPriceText() const;
    // The rewards in list order, then the unlimited lives; the coins are not part of it.
    void Claim(InventoryHelper& inventory) const;
    std::string ToString() const;
};

}  // namespace game
