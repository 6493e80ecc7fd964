/*
 * Keeps the item counts in the persister and changes them by reading the whole table, editing a
 * copy and writing it back. Adding, removing and paying all end in SetInventoryItemCount, which
 * also marks the kind changed. Purchases and claims take another path: they are held in three
 * queues in memory, loaded by the constructor and stored again after each change. SyncPackages and
 * OnSyncBalanceReplied work as a pair through _isProcessingPackage, which the first sets and the
 * second clears.
 */
#include "game/services/inventory/InventoryHelper.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/routine/Yield.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/utils/RandomGenerator.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryItemTypeName.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {
namespace {

using T = InventoryItemType;

// Callers do their sums in 64 bits and narrow them here, so the highest int plus 1 stays the
// highest int.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

constexpr T kDefaultDeltaKinds[] = {T::Timer,          T::Tnt,          T::Puzzle,
                                    T::StarChest,      T::GiftedLife,   T::Life,
                                    T::UnlimitedLives, T::TreasureLife, T::FortuneWheelLife};

}  // namespace

InventoryHelper::InventoryHelper(IDataPersister& persister, NotificationCenter& notifications,
                                 IDataService& store)
    : persister_(persister), notifications_(notifications), _balanceController(store) {
    // The persister holds the queues between runs, so entries left from an earlier run are taken
    // up again here.
    _buyPackageQueue = persister_.GetBuyPackageQueue();
    _claimCoinQueue = persister_.GetClaimCoinQueue();
    _eventCoinQueue = persister_.GetEventCoinQueue();
    for (const auto& entry : _buyPackageQueue) {
        LogManager::Debug(LogTags::USER_INFO, "BuyPackageQueue:{0}", entry.ToString());
    }
    for (const auto& entry : _claimCoinQueue) {
        LogManager::Debug(LogTags::USER_INFO, "ClaimCoinQueue:{0}", entry.ToString());
    }
    for (const auto& entry : _eventCoinQueue) {
        LogManager::Debug(LogTags::USER_INFO, "EventCoinQueue:{0}", entry.ToString());
    }
}

// A kind with no entry counts as 0, and asking for it adds no entry to the table.
int InventoryHelper::GetInventoryItemCount(InventoryItemType type) {
    const auto inventory = persister_.GetInventory();
    const auto it = inventory.find(type);
    return it == inventory.end() ? 0 : it->second;
}

void InventoryHelper::SetInventoryItemCount(InventoryItemType type, int count) {
    auto inventory = persister_.GetInventory();
    inventory[type] = count;
    persister_.SetInventory(inventory, true);
    MarkChanged(type);
}

// The flag only goes up here; ResetInventoryDelta is what takes it down again.
void InventoryHelper::MarkChanged(InventoryItemType type) {
    auto delta = persister_.GetInventoryDelta();
    delta[type] = true;
    persister_.SetInventoryDelta(delta);
}

void InventoryHelper::AddInventoryItem(InventoryItemType type, int amount, std::string_view) {
    SetInventoryItemCount(type, Saturated(std::int64_t{GetInventoryItemCount(type)} + amount));
}

void InventoryHelper::RemoveInventoryItem(InventoryItemType type, int amount, std::string_view) {
    // Removing 5 from 2 gives -3, which is stored as 0. The shortfall is not reported, so a caller
    // that needs full cover must check the count first.
    SetInventoryItemCount(type, std::max(0, Saturated(std::int64_t{GetInventoryItemCount(type)} - amount)));
}

void InventoryHelper::AddBooster(InventoryItemType type, int count) {
    AddInventoryItem(type, count, "add_booster");
}

void InventoryHelper::BoosterBought(InventoryItemType type, int amount) {
    AddInventoryItem(type, amount, "booster_bought");
}

void InventoryHelper::BoosterUsed(InventoryItemType type, bool isPreLevelBooster) {
    RemoveInventoryItem(type, 1, isPreLevelBooster ? "pre_level" : "in_level");
}

int InventoryHelper::GetBalance() {
    return GetInventoryItemCount(T::Coin);
}

void InventoryHelper::SetBalance(int balance, bool) {
    SetInventoryItemCount(T::Coin, balance);
}

bool InventoryHelper::BuyBoosterItem(InventoryItemType type, State state, int price, bool isFree,
                                     const LevelData*) {
    if (!isFree) {
        // A negative price would pass the balance test and then raise the coins, so it is refused
        // first.
        if (price < 0) {
            LogManager::Error(LogTags::COINS, "InventoryHelper > Refused a negative price {0} for {1}", price,
                              InventoryItemTypeName(type));
            return false;
        }
        const int coins = GetBalance();
        if (coins < price) {
            return false;
        }
        // The price lies between 0 and the coins here, so the difference can't overflow or go
        // negative: 100 coins less 30 leaves 70.
        SetInventoryItemCount(T::Coin, coins - price);
    }
    persister_.SetSpendingCount(Saturated(std::int64_t{persister_.GetSpendingCount()} + 1));
    // Raised last, so listeners already see the reduced coins and the new spending count. A free
    // purchase counts as a spending too and passes on its price unchanged.
    notifications_.TriggerSpendingSucceed(std::string(InventoryItemTypeName(type)),
                                          std::string(StateName(state)), price);
    return true;
}

bool InventoryHelper::SouldSyncInventory(LevelProgressType type) {
    return type == LevelProgressType::Default || type == LevelProgressType::League;
}

bool InventoryHelper::IsItemUnlocked(InventoryItemType type) {
    return !LevelPlayServices::IsBoosterLocked(type);
}

InventoryItemType InventoryHelper::GetRandomInventoryItemTypeByWeightDic(
    const std::map<InventoryItemType, float>& weights, int eventId) {
    if (weights.empty()) {
        LogManager::Error(LogTags::GIFT_EVENT, "InventoryHelper > No weights to pick from for event {0}",
                          eventId);
        return T::None;
    }
    // Without a bound source all users share the id 0, and the pick then depends on the event and
    // the weights alone.
    const std::int64_t userId = userId_ ? userId_() : 0;
    // Wrapping sum, as the 32-bit seed of the original.
    const auto seed =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(eventId) + static_cast<std::uint32_t>(userId));
    RandomGenerator random(seed);
    return random.ChooseWithChance(weights);
}

// Starts from an empty map, so a kind outside the list, such as Coin, loses its entry until its
// count is next set.
void InventoryHelper::ResetInventoryDelta() {
    std::map<InventoryItemType, bool> delta;
    for (const T type : kDefaultDeltaKinds) {
        delta[type] = false;
    }
    persister_.SetInventoryDelta(delta);
}

void InventoryHelper::LogInventory() {
    std::string line;
    for (const auto& [type, count] : persister_.GetInventory()) {
        line += "[" + std::string(InventoryItemTypeName(type)) + ": " + std::to_string(count) + "], ";
    }
    LogManager::Debug(LogTags::USER_INFO, line);
}

// Kinds outside this list, coins included, read as 0 afterwards. The table is written directly, so
// no kind is marked changed.
void InventoryHelper::InitializeBoosterCounts(int count) {
    std::map<InventoryItemType, int> inventory;
    for (const T type : {T::Timer, T::Tnt, T::Puzzle, T::Hammer, T::DoubleBall, T::LaserBall, T::Thunder}) {
        inventory[type] = count;
    }
    persister_.SetInventory(inventory, true);
}

bool InventoryHelper::BuyPackage(int packageId, State state, int amount, const std::string& name, bool isFree,
                                 const LevelData* level) {
    // The coins are only compared with the amount here, not taken; the purchase goes on as a queue
    // entry.
    if (!isFree && GetBalance() < amount) {
        return false;
    }
    _buyPackageQueue.emplace_back(packageId, state, amount, name, isFree, level);
    // The queue is stored before listeners are told, so the entry is already kept when they react.
    SaveQueue();
    persister_.SetSpendingCount(Saturated(std::int64_t{persister_.GetSpendingCount()} + 1));
    notifications_.TriggerSpendingSucceed(name, std::string(StateName(state)), amount);
    return true;
}

void InventoryHelper::ClaimCoin(const ClaimCoinInfo& info) {
    _claimCoinQueue.push_back(info);
    SaveQueue();
    notifications_.TriggerCoinClaimSucceed(info.Amount);
}

void InventoryHelper::ClaimEventCoin(const EventCoinInfo& info) {
    _eventCoinQueue.push_back(info);
    SaveQueue();
    notifications_.TriggerCoinClaimSucceed(info.Amount);
}

bool InventoryHelper::IsThereAnyPackage() const {
    return !_buyPackageQueue.empty() || !_claimCoinQueue.empty() || !_eventCoinQueue.empty();
}

// Writes all three queues whatever changed, so the stored lists match the ones in memory after
// each call.
void InventoryHelper::SaveQueue() {
    persister_.SetBuyPackageQueue(_buyPackageQueue);
    persister_.SetClaimCoinQueue(_claimCoinQueue);
    persister_.SetEventCoinQueue(_eventCoinQueue);
}

void InventoryHelper::ClearQueue() {
    _buyPackageQueue.clear();
    _claimCoinQueue.clear();
    _eventCoinQueue.clear();
    // Storing the empty queues keeps the old entries from being loaded again by the next
    // constructor run.
    SaveQueue();
}

engine::Routine InventoryHelper::SyncPackages() {
    for (;;) {
        // The account is fetched anew on each pass and may be null, which counts as not logged in.
        IBackendAccount* account = BackendAccount::Get();
        if (IsThereAnyPackage() && NetworkHelper::CanConnect() && account && account->IsSornLoggedIn()) {
            // Set before the call goes out, so that a reply can only clear it afterwards. The
            // other way round, an early reply would be overwritten and the wait below would never
            // end.
            _isProcessingPackage = true;
            BackendCaller::DoCallAsync(
                std::make_shared<CommandList>(),
                [this](BackendCallResult result, std::shared_ptr<CommandReplies> replies) {
                    OnSyncBalanceReplied(result, std::move(replies));
                },
                true, false, false, LifeTime::App);
            // Named: g++ 12 destroys a temporary co_yield operand twice.
            const engine::WaitWhile waitForReply{[this] { return _isProcessingPackage; }};
            co_yield waitForReply;
            co_yield engine::WaitForSeconds{0.25f};
        } else {
            co_yield engine::WaitForSeconds{1.f};
        }
    }
}

void InventoryHelper::OnSyncBalanceReplied(BackendCallResult result,
                                           std::shared_ptr<CommandReplies> replies) {
    if (result == BackendCallResult::SUCCESS) {
        if (replies) {
            replies->ConsumeReplies();
        }
    } else {
        // A failed entry goes to the back of its queue, behind those added while the call was
        // running.
        if (_processingPackage) {
            _buyPackageQueue.push_back(*_processingPackage);
        }
        if (_processingClaimCoin) {
            _claimCoinQueue.push_back(*_processingClaimCoin);
        }
        if (_processingEventCoin) {
            _eventCoinQueue.push_back(*_processingEventCoin);
        }
    }
    // The slots are emptied on both outcomes; an entry left in one would be queued a second time
    // by a later failure.
    _processingPackage.reset();
    _processingClaimCoin.reset();
    _processingEventCoin.reset();
    // Lets the waiting SyncPackages go on. It must be cleared after a failure too, or no further
    // batch would be sent.
    _isProcessingPackage = false;
    SaveQueue();
}

}  // namespace game
