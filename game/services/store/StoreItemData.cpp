/*
 * Holds one ready-made store entry and answers for its price text, its rewards and its log text.
 * The price asks the SDK first and falls back on the screen's own text, and claiming hands each
 * reward to the inventory helper.
 */
#include "game/services/store/StoreItemData.h"

#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/inventory/InventoryItemTypeName.h"

namespace game {

// Members are initialised in the order the class declares them, so StepId comes last here although
// it is the second parameter.
StoreItemData::StoreItemData(StoreItemType itemType, int stepId, StoreItemDiscountType discountType,
                             SaleScreenBundleItem screenItem, std::vector<InventoryItem> inventoryItems,
                             std::optional<InventoryItem> unlimitedLivesItem)
    : ItemType(itemType),
      DiscountType(discountType),
      ScreenItem(std::move(screenItem)),
      InventoryItems(std::move(inventoryItems)),
      UnlimitedLivesItem(std::move(unlimitedLivesItem)),
      StepId(stepId) {}

// Two cases end in the default text: no SDK instance, and an SDK without a price for this package
// id.
std::string StoreItemData::GetPriceText() const {
    if (const VellGameSDK* sdk = VellGameSDK::Instance()) {
        if (auto price = sdk->GetOnlinePrice(PackageId())) {
            return *price;
        }
    }
    return ScreenItem.DefaultPrice;
}

// The object is const and keeps no mark of being claimed, so each call claims again; calling it
// once per purchase is up to the caller.
void StoreItemData::Claim(InventoryHelper& inventory) const {
    for (const InventoryItem& item : InventoryItems) {
        item.Claim(inventory);
    }
    if (UnlimitedLivesItem) {
        UnlimitedLivesItem->Claim(inventory);
    }
}

std::string StoreItemData::ToString() const {
    const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    // Indexed by the value of StoreItemDiscountType, so the names must stay in the enum's order.
    // The mask with 3 keeps the index inside the four entries; a fifth kind would need both
    // changed.
    constexpr const char* kDiscounts[] = {"None", "Sale", "MostPopular", "BestValue"};
    std::string out = "******\n";
    out += "Type: " + std::string(ItemType == StoreItemType::Bundle ? "Bundle" : "Standart") + "\n";
    out += "Id: " + PackageId() + "\n";
    out += "Coin: " + std::to_string(CoinAmount()) + "\n";
    out += "Is Starter: " + flag(IsStarterBundle()) + "\n";
    out += "DiscountType: " + std::string(kDiscounts[static_cast<int>(DiscountType) & 3]) + "\n";
    out += "ShowInMini: " + flag(ShowInLess) + "\n";
    out += "IsPriceReady: " + flag(IsPriceReady()) + "\n";
    if (UnlimitedLivesItem) {
        out += "UnlimitedLives: " + std::to_string(UnlimitedLivesItem->Amount) + "\n";
    }
    for (const InventoryItem& item : InventoryItems) {
        out += "-> Item: " + std::string(InventoryItemTypeName(item.RewardType)) +
               " - amount: " + std::to_string(item.Amount) + "\n";
    }
    return out + "******";
}

}  // namespace game
