/*
 * Declares the typed accessors through which the game reads and changes its saved state, next to
 * raw access by string key. The usual path is to get a record or a copy, change it, and hand it to
 * the setter, after which the save loop picks it up. The return type shows which case applies: a
 * shared_ptr is the table's own record, while a plain value, list or map is the caller's copy.
 * Save and ForceSave act on the store as a whole, not on one entry.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/serial/Value.h"
#include "engine/text/DateTime.h"
#include "game/services/data/IMetaTableStore.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/persistence/CoinStorePersistData.h"
#include "game/services/persistence/LifeServerTimeData.h"
#include "game/services/persistence/NameData.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/persistence/UserLocationData.h"

namespace game {

// Include their headers to use the queue and price accessors.
struct ClaimCoinInfo;
struct EventCoinInfo;
struct PackageInfo;
struct PriceData;

// The typed face of the main save file. A setter only changes the in-memory table and marks it dirty
// (its `save` argument has no effect); the save loop writes. Records are held by reference: a record a
// getter returns is the one in the table, and callers hand it back to its setter after changing it so
// the next write carries the change. Lists and dictionaries are returned as copies. Dates are the
// earliest date when absent. The meta-game tables' setters are declared in IMetaTableStore. Main thread only.
class IDataPersister : public IMetaTableStore {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IDataPersister() = default;

    virtual void RemoveAllData() = 0;
    virtual void Save() = 0;
    // QuitSaver calls this after the framework store's ForceSave when a run ends. It waits for a
    // write under way and then writes what changed since that write's snapshot.
    virtual void ForceSave() = 0;
    // Nothing in the signature ties a key to a type, so a caller must itself keep to the type that
    // readers of that key expect.
    virtual void SetValue(const std::string& key, engine::nrbf::Value value, bool save) = 0;
    virtual engine::nrbf::Value GetValue(const std::string& key) = 0;

    virtual int GetSessionCount() = 0;
    virtual void SetSessionCount(int sessionCount, bool save) = 0;
    // Calling IncrementTryCountForLevel on the returned record changes the table's own record at
    // once, but does not mark anything dirty. Pass the record to SetUserLevelTryCountData
    // afterwards so that the change is written.
    virtual std::shared_ptr<UserLevelTryCountData> GetUserLevelTryCountData() = 0;
    virtual void SetUserLevelTryCountData(std::shared_ptr<UserLevelTryCountData> data, bool save) = 0;
    virtual bool GetHaveTenLives() = 0;
    virtual void SetHaveTenLives(bool value, bool save) = 0;
    virtual bool GetShouldShowBalanceInEGO() = 0;
    virtual void SetShouldShowBalanceInEGO(bool value, bool save) = 0;
    // Changing the returned copy does not touch the table. To add 7 to a stored {3, 5}, get the
    // list, append to it, and pass the whole {3, 5, 7} to the setter.
    virtual std::vector<int> GetCoinAddBlockIndexList() = 0;
    virtual void SetCoinAddBlockIndexList(const std::vector<int>& list, bool save) = 0;
    // The record is shared, but its setter is not declared in this class; the meta-game setters
    // come from IMetaTableStore.
    virtual std::shared_ptr<ShopBallData> GetShopBallData() = 0;
    virtual std::shared_ptr<WheelPrizeData> GetWheelPrizeData() = 0;
    virtual std::shared_ptr<WinStreakData> GetWinStreakData() = 0;
    // Returns a date, while GetWinStreakData returns the record. With nothing stored it is the
    // earliest date, so check for that before computing a time span from it. The other date
    // getters here need the same care.
    virtual engine::DateTime GetWinStreak() = 0;
    virtual void SetWinStreak(engine::DateTime date, bool save) = 0;
    virtual std::shared_ptr<GoldPassData> GetGoldPassData() = 0;
    virtual engine::DateTime GetPass() = 0;
    virtual void SetPass(engine::DateTime date, bool save) = 0;
    virtual engine::DateTime GetVIP() = 0;
    virtual void SetVIP(engine::DateTime date, bool save) = 0;
    virtual std::shared_ptr<DailyCheckInData> GetDailyCheckInData() = 0;
    virtual std::shared_ptr<SaveData> GetSaveData() = 0;
    virtual void SetSaveData(std::shared_ptr<SaveData> data, bool save) = 0;
    // Takes only the key of a ball, so the caller need not fetch and return the whole record. It
    // returns nothing, so a caller that must know whether the ball was already there has to look
    // first.
    virtual void EarnShopBall(const std::string& ballKey, bool save) = 0;
    virtual std::shared_ptr<MissionData> GetMissionData() = 0;
    // A flag kept apart from the dates that GetPass and GetVIP return.
    virtual bool GetPassVIP() = 0;
    virtual void SetPassVIP(bool value, bool save) = 0;
    virtual engine::DateTime GetSign() = 0;
    virtual void SetSign(engine::DateTime date, bool save) = 0;
    virtual int GetTurnCount() = 0;
    virtual void SetTurnCount(int value, bool save) = 0;
    virtual engine::DateTime GetTurnAdsTurn() = 0;
    virtual void SetTurnAdsTurn(engine::DateTime date, bool save) = 0;
    virtual engine::DateTime GetTask() = 0;
    virtual void SetTask(engine::DateTime date, bool save) = 0;
    virtual std::map<std::string, int> GetLevelMoveVarianceMap() = 0;
    virtual void SetLevelMoveVarianceMap(const std::map<std::string, int>& map, bool save) = 0;
    // An int, unlike the bool of GetDidSeeLeaderboardTutorial, so callers should not reduce it to
    // true or false before handing it back.
    virtual int GetDidSeePrelevelBoosterTutorial() = 0;
    virtual void SetDidSeePrelevelBoosterTutorial(int value) = 0;
    virtual void SetUserImageCacheDate(engine::DateTime date, bool save) = 0;
    virtual bool GetDidSeeLeaderboardTutorial() = 0;
    virtual void SetDidSeeLeaderboardTutorial(bool value, bool save) = 0;
    virtual engine::DateTime GetFirstSessionDate() = 0;
    // Setters without a `save` argument still mark the table dirty like the others, since that
    // argument has no effect where it exists.
    virtual void SetFirstSessionDate(engine::DateTime date) = 0;
    virtual int GetSpendingCount() = 0;
    virtual void SetSpendingCount(int count) = 0;
    virtual std::string GetGamePlatformId() = 0;
    virtual void SetGamePlatformId(const std::string& id, bool save) = 0;
    virtual std::string GetFacebookToken() = 0;
    virtual void SetFacebookToken(const std::string& fbToken) = 0;
    virtual engine::DateTime GetFacebookTokenExpiresAt() = 0;
    // The token and its expiry are set by separate calls. After storing a new token, set this too,
    // or the new token stays paired with the old expiry.
    virtual void SetFacebookTokenExpiresAt(engine::DateTime expiresAt) = 0;
    virtual std::string GetSelectBallName() = 0;
    virtual void SetSelectBallName(const std::string& ballName) = 0;
    virtual bool GetAppCrashed() = 0;
    virtual void SetAppCrashed(bool crashed) = 0;
    virtual bool GetFacebookPasswordAttempt() = 0;
    virtual void SetFacebookPasswordAttempt(bool attempted) = 0;
    // NameData comes back by value, unlike the shared records: raising ChangeCount on the result
    // changes only the caller's copy until SetNameData is called.
    virtual NameData GetNameData() = 0;
    virtual void SetNameData(const NameData& nameData, bool save) = 0;
    virtual std::string GetFacebookFirstName() = 0;
    virtual void SetFacebookFirstName(const std::string& name, bool save) = 0;
    // To append an entry, get the queue, push to the copy and set the whole list again. Do this
    // without other queue changes in between, because a copy taken earlier does not contain them.
    virtual std::vector<PackageInfo> GetBuyPackageQueue() = 0;
    virtual void SetBuyPackageQueue(const std::vector<PackageInfo>& list) = 0;
    virtual std::vector<ClaimCoinInfo> GetClaimCoinQueue() = 0;
    virtual void SetClaimCoinQueue(const std::vector<ClaimCoinInfo>& list) = 0;
    virtual std::vector<EventCoinInfo> GetEventCoinQueue() = 0;
    virtual void SetEventCoinQueue(const std::vector<EventCoinInfo>& list) = 0;
    virtual bool GetIsCheater() = 0;
    virtual void SetIsCheater(bool isCheater, bool save) = 0;
    virtual std::shared_ptr<UserLocationData> GetUserLocation() = 0;
    virtual void SetUserLocation(std::shared_ptr<UserLocationData> data, bool save) = 0;
    // Check IsReliable on an entry before using it, since a PriceData may lack its product id or
    // price text. A RealPrice of 0 can also come from text that was no number.
    virtual std::map<std::string, PriceData> GetPaymentPackages() = 0;
    virtual void SetPaymentPackages(const std::map<std::string, PriceData>& packages, bool save) = 0;
    virtual std::shared_ptr<CoinStorePersistData> GetCoinStoreData() = 0;
    virtual void SetCoinStoreData(std::shared_ptr<CoinStorePersistData> data, bool save) = 0;
    virtual int GetSyncDeltaID() = 0;
    virtual void SetSyncDeltaID(int syncId, bool save) = 0;
    virtual std::map<InventoryItemType, int> GetInventory() = 0;
    virtual void SetInventory(const std::map<InventoryItemType, int>& inventory, bool save) = 0;
    virtual std::map<InventoryItemType, bool> GetInventoryDelta() = 0;
    virtual void SetInventoryDelta(const std::map<InventoryItemType, bool>& delta) = 0;
    // Look at IsTimeEverRecieved before using ServerDiffSecond, because an offset of 0 is also the
    // default.
    virtual std::shared_ptr<LifeServerTimeData> GetLifeServerTimeData() = 0;
    virtual void SetLifeServerTimeData(std::shared_ptr<LifeServerTimeData> data) = 0;
    // Despite the name this is a vector, which does not reject duplicates; look for an id before
    // appending it.
    virtual std::vector<std::string> GetPaymentTransactionIdSet() = 0;
    virtual void SetPaymentTransactionIdSet(const std::vector<std::string>& list) = 0;
    virtual bool GetIsLogSent() = 0;
    virtual void SetIsLogSent(bool sent) = 0;
    virtual bool GetIsHelpshiftActive() = 0;
    virtual void SetIsHelpshiftActive(bool active) = 0;
    virtual bool GetIsNativeNotificationPermissionGiven() = 0;
    virtual void SetIsNativeNotificationPermissionGiven(bool given) = 0;
    // A name that is absent differs from one mapped to false. Use find to tell them apart, as
    // operator[] on the copy would add the name with false.
    virtual std::map<std::string, bool> GetAbActiveDictionary() = 0;
    virtual void SetAbActiveDictionary(const std::map<std::string, bool>& dictionary) = 0;
};

}  // namespace game
