#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Json.h"
#include "game/services/persistence/SaleScreenBundle.h"
#include "game/services/store/StoreItemData.h"

namespace game {

// Builds the coin store's items from a store screen and its metadata (a JSON array with one object
// per package: "package_id", "step", and for bundles "rewards" and "discount_type"). A package without
// metadata is left out; metadata that is missing or no JSON array gives no items (logged).
class StoreItemFactory {
public:
    explicit StoreItemFactory(std::shared_ptr<SaleScreenBundle> screen);

    std::vector<StoreItemData> GetPackages() const;

private:
    std::optional<StoreItemData> CreateStoreItem(const SaleScreenBundleItem& item) const;
    const engine::OrderedJson* FindPropertyById(const std::string& packageId) const;
    static int ParseStep(const engine::OrderedJson& property);
    static std::vector<InventoryItem> ParseBoosters(const engine::OrderedJson& rewards);
    static std::optional<InventoryItem> ParseUnlimitedLives(const engine::OrderedJson& rewards);
    static StoreItemDiscountType ParseDiscountType(const engine::OrderedJson& property);

    std::shared_ptr<SaleScreenBundle> _coinStoreBundle;
    engine::OrderedJson _coinStoreMetaData;  // an array, or null when unusable
};

}  // namespace game
