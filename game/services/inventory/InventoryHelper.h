#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/framework/net/BackendCallResult.h"
#include "game/services/LevelProgressType.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/inventory/BalanceController.h"
#include "game/services/lives/ILivesItemCounts.h"
#include "game/services/persistence/ClaimCoinInfo.h"
#include "game/services/persistence/EventCoinInfo.h"
#include "game/services/persistence/PackageInfo.h"
#include "game/services/persistence/State.h"

namespace game {

class CommandReplies;
class IDataPersister;
class IDataService;
class NotificationCenter;
struct LevelData;

// The player's counts of every item kind (coins, life items, chests, boosters, and the lives service's
// two dates), kept in the main save file. Every write marks its kind changed so the inventory sync sends
// only changed kinds. Counts saturate at the ends of the 32-bit range instead of wrapping. Main thread
// only.
class InventoryHelper : public ILivesItemCounts {
public:
    // The legacy balance lives in store (the framework's data store).
    InventoryHelper(IDataPersister& persister, NotificationCenter& notifications, IDataService& store);

    int GetInventoryItemCount(InventoryItemType type) override;
    // Stores the count as given and marks the kind changed.
    void SetInventoryItemCount(InventoryItemType type, int count) override;
    // The source text names the caller for reading the code; it is not stored.
    void AddInventoryItem(InventoryItemType type, int amount, std::string_view source);
    // Never below 0.
    void RemoveInventoryItem(InventoryItemType type, int amount, std::string_view source);
    void AddBooster(InventoryItemType type, int count);
    void BoosterBought(InventoryItemType type, int amount);
    void BoosterUsed(InventoryItemType type, bool isPreLevelBooster);

    int GetBalance();
    void SetBalance(int balance, bool save);

    // Pays for one item in coins (nothing when free), counts the spending and raises SpendingSucceed; the
    // caller adds the item. False, with nothing changed, when the coins do not cover the price or the
    // price is negative.
    bool BuyBoosterItem(InventoryItemType type, State state, int price, bool isFree, const LevelData* level);
    static bool SouldSyncInventory(LevelProgressType type);
    bool IsItemUnlocked(InventoryItemType type);
    // A weighted pick that is the same for one user and event id; None for an empty table.
    InventoryItemType GetRandomInventoryItemTypeByWeightDic(const std::map<InventoryItemType, float>& weights,
                                                            int eventId);
    // The user id that seeds the pick; bound to the account service at start-up. Unbound: 0.
    void SetUserIdSource(std::function<std::int64_t()> userId) { userId_ = std::move(userId); }

    // After a sync: the nine kinds a new player syncs, all false.
    void ResetInventoryDelta();
    void LogInventory();
    // Replaces the whole table by the seven boosters at count each; no caller.
    void InitializeBoosterCounts(int count);

    // The queues of purchases and coin claims kept for a server sync that nothing drives.
    bool BuyPackage(int packageId, State state, int amount, const std::string& name, bool isFree,
                    const LevelData* level);
    void ClaimCoin(const ClaimCoinInfo& info);
    void ClaimEventCoin(const EventCoinInfo& info);
    bool IsThereAnyPackage() const;
    void SaveQueue();
    void ClearQueue();
    // The queue sync, a routine that never ends by itself: while a queue holds an entry and the backend
    // is reachable and logged in, it sends one batch and waits for its reply, then 0.25 s; otherwise it
    // waits 1 s. Nothing starts it, and no queued entry is put in a batch yet.
    engine::Routine SyncPackages();
    // The reply of a queue sync: applied on success; otherwise the entries in flight go back to their
    // queues. Either way the slots are emptied and the queues stored.
    void OnSyncBalanceReplied(BackendCallResult result, std::shared_ptr<CommandReplies> replies);
    bool IsProcessingPackage() const { return _isProcessingPackage; }

    // The legacy balance (not the Coin count): a positive delta is added; otherwise -delta is removed,
    // false when the balance does not cover it.
    bool EditBalance(int delta) { return _balanceController.EditBalance(delta); }
    BalanceController& Balance() { return _balanceController; }

    // Nothing raises it.
    engine::Event<> OnBalanceUpdated;

private:
    void MarkChanged(InventoryItemType type);

    IDataPersister& persister_;
    NotificationCenter& notifications_;
    std::function<std::int64_t()> userId_;
    BalanceController _balanceController;
    std::vector<PackageInfo> _buyPackageQueue;
    std::vector<ClaimCoinInfo> _claimCoinQueue;
    std::vector<EventCoinInfo> _eventCoinQueue;
    bool _isProcessingPackage = false;
    // The entries of the sync in flight.
    std::optional<PackageInfo> _processingPackage;
    std::optional<ClaimCoinInfo> _processingClaimCoin;
    std::optional<EventCoinInfo> _processingEventCoin;
};

}  // namespace game
