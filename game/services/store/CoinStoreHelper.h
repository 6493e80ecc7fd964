#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/persistence/SaleScreenBundle.h"
#include "game/services/store/StoreItemData.h"

namespace game {

class IDataPersister;
class InventoryHelper;
class NotificationCenter;

// The coin store's catalogue, built from the "COIN_STORE_DEFAULT" screen: coin packs and bundles, the
// ladder of bundle steps the compact view shows (it moves up as the player buys), a free coin item
// earned with a video, and the crediting of a completed purchase: catalogue items, the beginner gifts
// and the products outside the catalogue (ProductGrants), written to disk at once. Purchases the
// plug-in finished with no request waiting (a late answer, one of an earlier run) are credited the same
// way once the catalogue exists. Main thread only.
class CoinStoreHelper {
public:
    static constexpr const char* kUnclaimedPurchaseSource = "UnclaimedPurchase";

    CoinStoreHelper(IDataPersister& persister, InventoryHelper& inventory, NotificationCenter& notifications);
    ~CoinStoreHelper();
    CoinStoreHelper(const CoinStoreHelper&) = delete;
    CoinStoreHelper& operator=(const CoinStoreHelper&) = delete;

    void Initialize();
    void Reset();
    bool IsStoreReady() const { return _coinPackages.has_value(); }
    std::shared_ptr<SaleScreenBundle> GetScreen() const;
    const std::vector<StoreItemData>* Items() const { return _coinPackages ? &*_coinPackages : nullptr; }

    std::vector<StoreItemData> GetStoreItems(int requiredAmount, bool isBooster);
    static std::vector<StoreItemData> GetPackageItems();
    std::optional<InventoryItem> GetUnlimitedLivesForCoin(int coins) const;
    static std::string GetMinBundleId(const std::vector<StoreItemData>& items);
    void ArrangeItems();
    int StoreItemSorter(const StoreItemData& a, const StoreItemData& b) const;
    const StoreItemData* FindStoreItemByPackageId(const std::string& packageId) const;
    const StoreItemData* FindStoreItemByStep(int step, StoreItemType itemType) const;
    int GetLargestPurchasedBundleStepId();
    const StoreItemData* GetLargestPurchasedBundleItem();
    const StoreItemData* GetStarterItem() const;
    const StoreItemData* GetNextBundleItem(const StoreItemData& item) const;
    void PurchaseCompleted(const std::string& packageId, const std::string& triggerSource);

    bool DidPurchaseAnyBundle() const { return _didPurchaseAnyBundle; }

private:
    std::optional<int> NextBundleStep(int step) const;
    void Credit(const StoreItemData& item);
    void Credit(const std::string& packageId, const std::string& triggerSource);

    std::optional<std::vector<StoreItemData>> _coinPackages;
    bool _didPurchaseAnyBundle = false;
    IDataPersister& persister_;
    InventoryHelper& inventory_;
    NotificationCenter& notifications_;
    engine::SubscriptionId purchaseSubscription_ = 0;
};

}  // namespace game
