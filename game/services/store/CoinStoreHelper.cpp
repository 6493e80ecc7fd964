/*
 * Holds the coin store's catalogue, decides which items the short list shows, and credits what was
 * bought. Initialize subscribes to completed purchases, loads the packages and has ArrangeItems
 * mark and sort them; until that succeeds the item queries come back empty. A purchase runs
 * through PurchaseCompleted, which credits the goods and then forces a save. When it raises the
 * largest purchased step, the catalogue is arranged again around the new step. _coinPackages is
 * the shared state, and the item pointers the finders return point into it.
 */
#include "game/services/store/CoinStoreHelper.h"

#include <algorithm>

#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/PlayerInfoManager.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/services/store/ProductGrants.h"
#include "game/services/store/StoreItemFactory.h"

namespace game {

namespace {

constexpr int kFreeItemStep = 7;
constexpr int kFreeItemCoins = 15;

// Gives the same count of each of seven kinds, so GiftRewards(2) comes to fourteen items.
std::vector<InventoryItem> GiftRewards(int count) {
    std::vector<InventoryItem> out;
    for (InventoryItemType kind :
         {InventoryItemType::Timer, InventoryItemType::Tnt, InventoryItemType::Puzzle,
          InventoryItemType::Thunder, InventoryItemType::Hammer, InventoryItemType::DoubleBall,
          InventoryItemType::LaserBall}) {
        out.emplace_back(kind, count);
    }
    return out;
}

}  // namespace

CoinStoreHelper::CoinStoreHelper(IDataPersister& persister, InventoryHelper& inventory,
                                 NotificationCenter& notifications)
    : persister_(persister), inventory_(inventory), notifications_(notifications) {}

// The purchase subscription and the bridge's callback both capture this, so they have to be gone
// before the object is.
CoinStoreHelper::~CoinStoreHelper() {
    Reset();
}

void CoinStoreHelper::Initialize() {
    if (_coinPackages) {
        return;
    }
    // An earlier call that found no screen has left its subscription behind. Dropping it first
    // keeps a purchase from being credited twice.
    Reset();
    purchaseSubscription_ = notifications_.OnPurchaseCompleted.Subscribe(
        [this](const std::string& packageId, const std::string& source) {
            PurchaseCompleted(packageId, source);
        });
    const auto screen = GetScreen();
    if (!screen) {
        LogManager::Warning(LogTags::PURCHASE, "CoinStoreHelper > No {0} screen; the store is not ready",
                            GetPurchasablePackagesCommand::COIN_STORE_DEFAULT);
        // The subscription stays in place, so goods found outside the catalogue can still be
        // credited. _coinPackages is still empty, so a later Initialize tries again.
        return;
    }
    _coinPackages = StoreItemFactory(screen).GetPackages();
    ArrangeItems();
    // Purchases the plug-in finished with no request waiting are held by the bridge until now.
    VellGameSDK::BindUnclaimedPurchase([this](const std::string& sku) {
        // Credited only once the goods can be written at once: before the run's first save they wait.
        if (!FirstSaveGate::IsOpen()) {
            // False tells the bridge that the purchase was not taken.
            return false;
        }
        notifications_.TriggerPurchaseCompleted(sku, kUnclaimedPurchaseSource);
        // No screen waits for this answer: the views on screen learn of the goods as after a claim.
        EventCenter::BroadCast(EventType::UpdateCoin);
        EventCenter::BroadCast(EventType::LifeUpdate);
        EventCenter::BroadCast(EventType::UpdateCountDown);
        return true;
    });
}

void CoinStoreHelper::Reset() {
    // A zero subscription means this object has bound nothing, so the bridge's callback is left
    // alone as well.
    if (purchaseSubscription_ != 0) {
        VellGameSDK::BindUnclaimedPurchase(nullptr);
        notifications_.OnPurchaseCompleted.Unsubscribe(purchaseSubscription_);
        purchaseSubscription_ = 0;
    }
    _coinPackages.reset();
    _didPurchaseAnyBundle = false;
}

std::shared_ptr<SaleScreenBundle> CoinStoreHelper::GetScreen() const {
    return GetPurchasablePackagesCommand::GetCoinBundles(GetPurchasablePackagesCommand::COIN_STORE_DEFAULT);
}

// Returns copies, in the order ArrangeItems left, of the items that would cover the required
// amount together with the balance.
std::vector<StoreItemData> CoinStoreHelper::GetStoreItems(int requiredAmount, bool isBooster) {
    std::vector<StoreItemData> out;
    if (!_coinPackages) {
        return out;
    }
    const long long balance = inventory_.GetBalance();
    for (const StoreItemData& item : *_coinPackages) {
        // With a balance of 50 and 60 required, a 15-coin item passes (65) and a 5-coin one does
        // not. For a booster, bundles pass whatever their coins.
        if (item.CoinAmount() + balance >= requiredAmount ||
            (isBooster && item.ItemType == StoreItemType::Bundle)) {
            out.push_back(item);
        }
    }
    // The free video pack needs a highest level of at least 5 as well as a video still allowed
    // today.
    const bool offerVideo =
        PlayerInfoManager::CanWatchDailyAwardVideo() && UserLevelDataHelper::GetMaxReachedCoreLevel() > 4;
    if (!offerVideo) {
        std::erase_if(out, [](const StoreItemData& item) { return item.IsWatchAdsItem(); });
    }
    return out;
}

// Builds the two beginner gifts from fixed values. The first holds 300 coins, two of each gift
// item and one hour of unlimited lives; the second holds 1000 coins, ten of each and three hours.
std::vector<StoreItemData> CoinStoreHelper::GetPackageItems() {
    return {StoreItemData(StoreItemType::Bundle, 1, StoreItemDiscountType::None,
                          SaleScreenBundleItem(1, std::string(GameConstants::PackageProductId199), 300, false,
                                               false, 0, 0, 0, "$1.99"),
                          GiftRewards(2), InventoryItem(InventoryItemType::UnlimitedLives, 1)),
            StoreItemData(StoreItemType::Bundle, 2, StoreItemDiscountType::None,
                          SaleScreenBundleItem(2, std::string(GameConstants::PackageProductId799), 1000,
                                               false, false, 0, 0, 0, "$7.99"),
                          GiftRewards(10), InventoryItem(InventoryItemType::UnlimitedLives, 3))};
}

// Picks the bundle with the most coins that does not exceed the given amount and returns its
// unlimited lives. There is no value when no bundle is small enough or the chosen one has no such
// item.
std::optional<InventoryItem> CoinStoreHelper::GetUnlimitedLivesForCoin(int coins) const {
    const StoreItemData* best = nullptr;
    if (_coinPackages) {
        for (const StoreItemData& item : *_coinPackages) {
            // With >=, the later of two bundles with equal coins wins.
            if (item.ItemType == StoreItemType::Bundle && item.CoinAmount() <= coins &&
                (best == nullptr || item.CoinAmount() >= best->CoinAmount())) {
                best = &item;
            }
        }
    }
    return best ? best->UnlimitedLivesItem : std::nullopt;
}

std::string CoinStoreHelper::GetMinBundleId(const std::vector<StoreItemData>& items) {
    const StoreItemData* cheapest = nullptr;
    for (const StoreItemData& item : items) {
        // Considers only bundles that ArrangeItems marked for the short list. The strict
        // comparison keeps the first of equals, and with no match the id is empty.
        if (item.ItemType == StoreItemType::Bundle && item.ShowInLess &&
            (cheapest == nullptr || item.CoinAmount() < cheapest->CoinAmount())) {
            cheapest = &item;
        }
    }
    return cheapest ? cheapest->PackageId() : std::string();
}

// Prefers the step above and falls back to the one below at the top of the ladder: with bundles 1
// to 6, step 3 gives 4 and step 6 gives 5.
std::optional<int> CoinStoreHelper::NextBundleStep(int step) const {
    if (FindStoreItemByStep(step + 1, StoreItemType::Bundle)) {
        return step + 1;
    }
    if (FindStoreItemByStep(step - 1, StoreItemType::Bundle)) {
        return step - 1;
    }
    return std::nullopt;
}

// Chooses up to two bundle steps, a and b, for the short list, then renews the free pack and
// sorts. It changes the vector in place, so item pointers obtained earlier must not be used after
// it.
void CoinStoreHelper::ArrangeItems() {
    if (!_coinPackages) {
        return;
    }
    std::vector<StoreItemData>& items = *_coinPackages;
    const int largest = GetLargestPurchasedBundleStepId();
    std::optional<int> a;
    std::optional<int> b;
    // Without stored data the largest step is 0. When no bundle has the stored step, the player is
    // treated as not having bought one, and the ladder starts from the starter bundle.
    if (FindStoreItemByStep(largest, StoreItemType::Bundle)) {
        _didPurchaseAnyBundle = true;
        std::erase_if(items, [](const StoreItemData& item) { return item.IsStarterBundle(); });
        // After step 1 the choice moves up the ladder: with steps 2 and 3 present, a is 2 and b is
        // 3. After step 3 it keeps the bought one, so a is 3 and b is 4, or 2 if there is no step
        // 4.
        if (largest == 1) {
            a = NextBundleStep(largest);
            b = a ? NextBundleStep(*a) : std::nullopt;
        } else {
            a = largest;
            b = NextBundleStep(largest);
        }
    } else {
        _didPurchaseAnyBundle = false;
        if (const StoreItemData* starter = GetStarterItem()) {
            a = starter->StepId;
            b = NextBundleStep(*a);
        }
    }
    if (!a || !b) {
        LogManager::Warning(LogTags::PURCHASE, "CoinStoreHelper > The ladder lacks a bundle next to step {0}",
                            a.value_or(largest));
    }
    const auto shown = [&](int step) { return (a && step == *a) || (b && step == *b); };
    // m is the lower of the chosen steps, or the single one found. From 2 upward, the standard
    // item of step 1 joins the short list too.
    const std::optional<int> m = a && b ? std::optional<int>(std::min(*a, *b)) : (a ? a : b);
    for (StoreItemData& item : items) {
        item.ShowInLess = shown(item.StepId) ||
                          (item.ItemType == StoreItemType::Standart && m && *m >= 2 && item.StepId == 1);
    }
    // The free pack is removed and added anew, so arranging repeatedly never leaves two of them.
    std::erase_if(items, [](const StoreItemData& item) { return item.IsWatchAdsItem(); });
    StoreItemData free(StoreItemType::Standart, kFreeItemStep, StoreItemDiscountType::None,
                       SaleScreenBundleItem(1, std::string(GameConstants::AdsFreeProductId), kFreeItemCoins,
                                            false, false, 0, 0, 0, "Free"),
                       {}, std::nullopt);
    free.ShowInLess = true;
    items.push_back(std::move(free));
    // A stable sort keeps items that compare equal in the order they had.
    std::stable_sort(items.begin(), items.end(), [this](const StoreItemData& x, const StoreItemData& y) {
        return StoreItemSorter(x, y) < 0;
    });
}

// Bundles come before standard items. Within a kind, fewer coins come first, except that bundles
// run from most to fewest once one has been bought.
int CoinStoreHelper::StoreItemSorter(const StoreItemData& a, const StoreItemData& b) const {
    const bool aBundle = a.ItemType == StoreItemType::Bundle;
    const bool bBundle = b.ItemType == StoreItemType::Bundle;
    if (aBundle != bBundle) {
        return aBundle ? -1 : 1;
    }
    const int difference = a.CoinAmount() < b.CoinAmount() ? -1 : (a.CoinAmount() > b.CoinAmount() ? 1 : 0);
    return aBundle && _didPurchaseAnyBundle ? -difference : difference;
}

const StoreItemData* CoinStoreHelper::FindStoreItemByPackageId(const std::string& packageId) const {
    // An empty id is turned away here, so it cannot match an item whose own id is empty.
    if (!_coinPackages || packageId.empty()) {
        return nullptr;
    }
    // The pointer leads into _coinPackages and lasts only until the list is arranged again or
    // reset.
    const auto it = std::find_if(_coinPackages->begin(), _coinPackages->end(),
                                 [&](const StoreItemData& item) { return item.PackageId() == packageId; });
    return it == _coinPackages->end() ? nullptr : &*it;
}

const StoreItemData* CoinStoreHelper::FindStoreItemByStep(int step, StoreItemType itemType) const {
    if (!_coinPackages) {
        return nullptr;
    }
    const auto it = std::find_if(
        _coinPackages->begin(), _coinPackages->end(),
        [&](const StoreItemData& item) { return item.ItemType == itemType && item.StepId == step; });
    return it == _coinPackages->end() ? nullptr : &*it;
}

int CoinStoreHelper::GetLargestPurchasedBundleStepId() {
    const auto data = persister_.GetCoinStoreData();
    return data ? data->LargestPurchasedBundleStepId : 0;
}

const StoreItemData* CoinStoreHelper::GetLargestPurchasedBundleItem() {
    return FindStoreItemByStep(GetLargestPurchasedBundleStepId(), StoreItemType::Bundle);
}

const StoreItemData* CoinStoreHelper::GetStarterItem() const {
    if (!_coinPackages) {
        return nullptr;
    }
    const auto it = std::find_if(_coinPackages->begin(), _coinPackages->end(),
                                 [](const StoreItemData& item) { return item.IsStarterBundle(); });
    return it == _coinPackages->end() ? nullptr : &*it;
}

// Despite the name, this may be the bundle one step below, when none lies above the given item.
const StoreItemData* CoinStoreHelper::GetNextBundleItem(const StoreItemData& item) const {
    const auto step = NextBundleStep(item.StepId);
    return step ? FindStoreItemByStep(*step, StoreItemType::Bundle) : nullptr;
}

void CoinStoreHelper::Credit(const StoreItemData& item) {
    // Unlimited lives come in hours; the grant helper counts minutes.
    RewardGrantHelper::Rewards rewards{{InventoryItemType::Coin, item.CoinAmount()}};
    for (const InventoryItem& reward : item.InventoryItems) {
        rewards.emplace_back(reward.RewardType, reward.Amount);
    }
    if (item.UnlimitedLivesItem) {
        // The 3 hours of the larger beginner gift become 180 minutes.
        rewards.emplace_back(InventoryItemType::UnlimitedLives, item.UnlimitedLivesItem->Amount * 60);
    }
    RewardGrantHelper::Grant(rewards, "CoinStore");
}

void CoinStoreHelper::PurchaseCompleted(const std::string& packageId, const std::string& triggerSource) {
    Credit(packageId, triggerSource);
    // Paid for: the goods reach the disk now, not at the save loop's next pass.
    persister_.ForceSave();
}

// Looks the id up in three places and stops at the first that knows it: the catalogue, the
// beginner gifts, then ProductGrants. An id none of them knows is logged and credits nothing.
void CoinStoreHelper::Credit(const std::string& packageId, const std::string& triggerSource) {
    if (const StoreItemData* item = FindStoreItemByPackageId(packageId)) {
        if (item->IsWatchAdsItem()) {
            // The free pack pays after its video, never for a store answer.
            LogManager::Warning(LogTags::PURCHASE,
                                "CoinStoreHelper > {0} from {1} is the free pack; nothing credited",
                                packageId, triggerSource);
            return;
        }
        const StoreItemData bought = *item;  // ArrangeItems below rebuilds the list
        Credit(bought);
        const StoreItemData* largest = GetLargestPurchasedBundleItem();
        // The stored step only moves up from a known bundle: with 3 stored, buying step 2 changes
        // nothing, while step 4 is stored and the list arranged anew.
        if (largest == nullptr || largest->StepId < bought.StepId) {
            auto data = persister_.GetCoinStoreData();
            if (!data) {
                // Nothing has been stored before the first purchase, so the record is made here.
                data = std::make_shared<CoinStorePersistData>();
            }
            data->LargestPurchasedBundleStepId = bought.StepId;
            persister_.SetCoinStoreData(data, true);
            ArrangeItems();
        }
        return;
    }
    // The beginner gifts are sold outside the catalogue: credit them from their own table.
    for (const StoreItemData& gift : GetPackageItems()) {
        if (gift.PackageId() == packageId) {
            Credit(gift);
            // Only the smaller gift is reported to the limited-time offer as bought.
            if (packageId == GameConstants::PackageProductId199) {
                LimitedTimePackHelper::MarkBought();
            }
            return;
        }
    }
    if (ProductGrants::Grant(packageId, persister_)) {
        return;
    }
    LogManager::Warning(LogTags::PURCHASE, "CoinStoreHelper > No store item {0} from {1}; nothing credited",
                        packageId, triggerSource);
}

}  // namespace game
