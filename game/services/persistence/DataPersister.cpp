/*
 * Keeps the player's saved state as keyed values in the cache inherited from HashtableSaver, and
 * gives a default where a key is absent or holds something else. Plain values and dates are read
 * straight from the cache, containers are converted to copies, and larger records are handed out
 * as shared objects that callers may change in place. ForceSave therefore writes those objects
 * back to the cache before the base class saves. A container or record that cannot be converted is
 * reported once and its raw value kept until its replacement changes. A few settings bypass the
 * cache and go to the preferences or the protected storage supplied by the platform.
 */
#include "game/services/persistence/DataPersister.h"

#include "engine/core/StaticReset.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SecretStore.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/PlayerPrefsKey.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/data/GetDailiyCheckInCommad.h"
#include "game/services/data/GetGoldPassCommand.h"
#include "game/services/data/GetMissionCommand.h"
#include "game/services/data/GetShopBallInfoCommand.h"
#include "game/services/data/GetTurnPrizeCommand.h"
#include "game/services/data/GetWinStreakCommand.h"
#include "game/services/persistence/ClaimCoinInfo.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/EventCoinInfo.h"
#include "game/services/persistence/PackageInfo.h"
#include "game/services/persistence/PriceData.h"

namespace game {
namespace {

using engine::nrbf::Value;

// Records and containers are converted in both directions through this one binder, so a type must
// be known to it before a key can hold that type.
const engine::nrbf::Binder& B() {
    return DataPersisterTypes::Binder();
}

// Carries ticks and kind over unchanged, with no time-zone shift. A kind that is neither Utc nor
// Local becomes Unspecified.
engine::DateTime ToDate(const engine::nrbf::DateTime& d) {
    const auto kind = d.Kind() == engine::nrbf::DateTimeKind::Utc     ? engine::DateTimeKind::Utc
                      : d.Kind() == engine::nrbf::DateTimeKind::Local ? engine::DateTimeKind::Local
                                                                      : engine::DateTimeKind::Unspecified;
    return engine::DateTime(d.Ticks(), kind);
}

// The inverse of ToDate: a date stored and read back has the same ticks and the same kind.
engine::nrbf::DateTime FromDate(const engine::DateTime& d) {
    const auto kind = d.Kind() == engine::DateTimeKind::Utc     ? engine::nrbf::DateTimeKind::Utc
                      : d.Kind() == engine::DateTimeKind::Local ? engine::nrbf::DateTimeKind::Local
                                                                : engine::nrbf::DateTimeKind::Unspecified;
    return engine::nrbf::DateTime::FromTicks(d.Ticks(), kind);
}

// Only reports, to the log and to the crash reports; falling back to a default is left to the
// caller.
void ReportUnreadable(const char* key, const std::string& error) {
    LogManager::Error(LogTags::IO, "DataPersister > {0} cannot be read, using its default: {1}", key, error);
    CrashReports::Record("DataPersister Read", std::string(key) + "\n" + error, "DataPersister");
}

// The stored records must be on the whitelist before the file is read.
const std::string& Registered(const std::string& text) {
    // Called for its effect alone. It has to happen inside the base-class initialiser, because the
    // base constructor finishes before the body of a DataPersister constructor starts.
    DataPersisterTypes::Binder();
    // The argument comes back untouched so that the call can wrap it. The reference is good only
    // as long as the argument, and a temporary string passed here lives until the base constructor
    // has returned.
    return text;
}

}  // namespace

// Every key listed here is dropped from the cache each time a persister is built, so a key that is
// still read or written must not be added: its value would be lost at the next start.
const std::vector<const char*>& DataPersister::ObsoleteKeys() {
    static const std::vector<const char*> keys{KEY_LIFE_CHALLENGE_AB,
                                               LIFE_CHALLENGE_DATA,
                                               KEY_BUYCOINS_UNLIMITED_AB,
                                               KEY_BUYCOINS_UNLIMITED_AB_DATA,
                                               KEY_OFFER_FLOW_DATA,
                                               KEY_OFFER_FLOW_AB_INFO,
                                               KEY_FB_BONUS_AB_DATA,
                                               KEY_STORE_AB_CONFIG,
                                               KEY_DOUBLE_SPENDING,
                                               KEY_FIRST_INVENTORY_SYNC,
                                               KEY_NO_LIFE_AB,
                                               KEY_USED_LEVEL_LIST_DATA,
                                               KEY_PAST_TREASURE_EVENTS_DATA,
                                               KEY_HAVE_HARD_LEVEL,
                                               KEY_NEXT_LEVEL_AB,
                                               KEY_FIRST_GIFT_DATA,
                                               KEY_LAST_5_MOVES_AB,
                                               KEY_HAVE_EGO_LIFE_WARNING_AB};
    return keys;
}

// The same rule as ObsoleteKeys, but for entries in the platform's preferences, which are separate
// from the save file.
const std::vector<const char*>& DataPersister::ObsoletePreferenceKeys() {
    static const std::vector<const char*> keys{"fb_mock_login", "MaxPurchasedPackageValue",
                                               "CoinPackageDisableABType"};
    return keys;
}

DataPersister::DataPersister() : DataPersister(Platform{}) {}

// The clean-up runs in the body because it needs both the base class's cache and platform_, which
// are set up in that order before it.
DataPersister::DataPersister(Platform platform) : HashtableSaver(Registered(FileName)), platform_(platform) {
    RemoveObsoleteEntries();
}

DataPersister::DataPersister(const std::string& folder, Platform platform)
    : HashtableSaver(Registered(folder), FileName), platform_(platform) {
    RemoveObsoleteEntries();
}

void DataPersister::RemoveObsoleteEntries() {
    // Not marked dirty: the keys leave the file with the next write.
    for (const char* key : ObsoleteKeys()) {
        if (HasKeyInCache(key))
            RemoveKeyInCache(key);
    }
    // Without a preferences store only the cache is cleaned.
    if (platform_.preferences) {
        for (const char* key : ObsoletePreferenceKeys()) {
            if (platform_.preferences->HasKey(key))
                platform_.preferences->DeleteKey(key);
        }
    }
}

// A data service given with the platform wins over the framework's. The choice is made at each
// call, so the framework's service is needed only when a value is first asked of it, not at
// construction.
IDataService& DataPersister::DataStore() {
    return platform_.dataService ? *platform_.dataService : Services::GetDataService();
}

// ---- helpers -------------------------------------------------------------------------------------

template <class T>
T DataPersister::GetPlain(const char* key, T fallback) {
    // The value is held in a local because the pointer from Get points into it; the result is
    // copied out before the local goes away.
    Value v = GetValueFromCache(key);
    if (const T* p = v.Get<T>())
        return *p;
    // Reached when the key is absent and also when it holds another type. In the second case the
    // stored entry is left as it is.
    return fallback;
}

engine::DateTime DataPersister::GetDate(const char* key) {
    Value v = GetValueFromCache(key);
    if (const auto* d = v.AsDateTime())
        return ToDate(*d);
    // Absent and non-date entries both read as MinValue, so a caller cannot tell a date never set
    // from a stored MinValue.
    return engine::DateTime::MinValue();
}

void DataPersister::SetDate(const char* key, engine::DateTime date) {
    SetValueInCache(key, Value(FromDate(date)));
}

// Gives every caller the same object for a key until it is replaced or cleared, so a change made
// through one pointer is seen by all holders. Null means absent, stored as null, or not readable.
// A key must always be used with the same T, because the cast of the held object is not checked.
template <class T>
std::shared_ptr<T> DataPersister::GetRecord(const char* key) {
    if (auto it = typed_.find(key); it != typed_.end())
        return std::static_pointer_cast<T>(it->second.object);
    Value v = GetValueFromCache(key);
    if (v.IsNull())
        return nullptr;
    // The failure was already met and reported, so the value is not converted again on each read.
    // A replacement set since then would have been found in typed_ above.
    if (keptAside_.count(key))
        return nullptr;
    auto read = B().FromValue<T>(v);
    if (!read) {
        KeepAside(key, v, read.error().message);
        return nullptr;
    }
    auto object = std::make_shared<T>(std::move(read.value()));
    // The lambda shares ownership, so the record stays alive and is still written after callers
    // drop their pointers. It needs no ValueToWrite, since a record that was read here is not kept
    // aside.
    typed_[key] = Typed{object, [object] { return B().ToValue(*object); }};
    return object;
}

// Makes the object the live one for its key and puts its present value in the cache. Pointers to
// an earlier object stay valid but are no longer connected to the key.
template <class T>
void DataPersister::SetRecord(const char* key, std::shared_ptr<T> object) {
    if (!object) {
        // Null clears the key fully: the raw value of an unreadable record is given up too, and
        // later reads find nothing.
        keptAside_.erase(std::string(key));
        typed_.erase(std::string(key));
        SetValueInCache(key, Value());
        return;
    }
    const std::string name(key);
    // The name is captured by value because the lambda outlives this call. It goes through
    // ValueToWrite at each flush, so a kept raw value is protected then as well as now.
    typed_[name] = Typed{object, [this, name, object] { return ValueToWrite(name, B().ToValue(*object)); }};
    if (!keptAside_.count(name)) {
        SetValueInCache(key, B().ToValue(*object));
        return;
    }
    const Value value = ValueToWrite(name, B().ToValue(*object));
    // While the raw value still stands it equals what is in the cache, and the entry is not set
    // again.
    if (!(value == GetValueFromCache(key)))
        SetValueInCache(key, value);
}

void DataPersister::KeepAside(const char* key, const Value& raw, const std::string& error) {
    ReportUnreadable(key, error);
    keptAside_[key] = KeptAside{raw, std::nullopt};
}

Value DataPersister::ValueToWrite(const std::string& key, Value current) {
    auto it = keptAside_.find(key);
    if (it == keptAside_.end())
        return current;
    // The first value offered after the failed read is what later ones are compared with.
    if (!it->second.standIn) {
        it->second.standIn = current;
    }
    if (current == *it->second.standIn)
        return it->second.raw;
    // The player changed the record: the kept value is replaced from now on.
    keptAside_.erase(it);
    return current;
}

// For records that start out empty. The new object is registered at once, so the next call returns
// the same one and changes made to it are written at the next flush. If the old value was
// unreadable, the cache keeps the raw value while callers work on the new object.
template <class T>
std::shared_ptr<T> DataPersister::GetOrMakeRecord(const char* key) {
    if (auto object = GetRecord<T>(key))
        return object;
    auto object = std::make_shared<T>();
    SetRecord(key, object);
    return object;
}

// Gives a copy that is not tracked in typed_, unlike GetRecord: a caller who changes it must pass
// it back through the matching setter. An empty result stands for absent, null and unreadable
// alike.
template <class T>
std::optional<T> DataPersister::GetConverted(const char* key) {
    Value v = GetValueFromCache(key);
    if (v.IsNull())
        return std::nullopt;
    if (keptAside_.count(key))
        return std::nullopt;
    auto read = B().FromValue<T>(v);
    if (!read) {
        KeepAside(key, v, read.error().message);
        return std::nullopt;
    }
    return std::move(read.value());
}

template <class T>
void DataPersister::SetConverted(const char* key, const T& value) {
    if (!keptAside_.count(key)) {
        SetValueInCache(key, B().ToValue(value));
        return;
    }
    const Value stored = ValueToWrite(key, B().ToValue(value));
    if (!(stored == GetValueFromCache(key)))
        SetValueInCache(key, stored);
}

// Callers may change a record without calling a setter, so each live object is converted and
// compared with the cache here, and only those that differ are set. Converting may remove an entry
// from keptAside_ but does not touch typed_, so the loop stays valid.
void DataPersister::FlushTypedObjects() {
    for (auto& [key, typed] : typed_) {
        Value current = typed.toValue();
        if (!(current == GetValueFromCache(key)))
            SetValueInCache(key, std::move(current));
    }
}

// ---- general -------------------------------------------------------------------------------------

void DataPersister::RemoveAllData() {
    // The live objects go first: left in typed_, they would be put back into the emptied cache by
    // the next flush. Pointers callers still hold no longer lead to the save file.
    typed_.clear();
    keptAside_.clear();
    ClearCache();
    SaveData();
}

void DataPersister::Save() {
    SaveData();
}

void DataPersister::ForceSave() {
    // Must come before the base class writes, or changes made in place since the last flush would
    // be missing from the file.
    FlushTypedObjects();
    HashtableSaver::ForceSave();
}

// A raw value overrides everything known about the key. Dropping the live object makes the next
// typed read convert the new value, and stops the old object from overwriting it at a flush;
// dropping the kept value ends its protection.
void DataPersister::SetValue(const std::string& key, Value value, bool save) {
    typed_.erase(key);
    keptAside_.erase(key);
    SetValueInCache(key, std::move(value), save);
}

Value DataPersister::GetValue(const std::string& key) {
    if (auto it = typed_.find(key); it != typed_.end())
        return it->second.toValue();
    return GetValueFromCache(key);
}

// ---- plain values --------------------------------------------------------------------------------

int DataPersister::GetSessionCount() {
    // Once the key exists the framework's store is no longer asked, even if the count here is 0.
    if (HasKeyInCache(KEY_SESSION_COUNT))
        return GetPlain<std::int32_t>(KEY_SESSION_COUNT, 0);
    Value stored = DataStore().GetValue(DataStoreKey::SessionCount);
    const int count = stored.AsInt32() ? *stored.AsInt32() : 0;
    // First read only: the count is carried over from the framework's store, with 0 for a missing
    // or non-integer value. Storing the 0 as well keeps this from being repeated.
    SetValueInCache(KEY_SESSION_COUNT, Value(std::int32_t{count}));
    return count;
}
// The unnamed bool is not used, here and in the other setters that take one without a name; the
// value goes to the cache in either case.
void DataPersister::SetSessionCount(int n, bool) {
    SetValueInCache(KEY_SESSION_COUNT, Value(std::int32_t{n}));
}

bool DataPersister::GetHaveTenLives() {
    return GetPlain<bool>(KEY_TEN_LIVES_AB, false);
}
void DataPersister::SetHaveTenLives(bool v, bool) {
    SetValueInCache(KEY_TEN_LIVES_AB, Value(v));
}
bool DataPersister::GetShouldShowBalanceInEGO() {
    // On until something is stored, unlike the flags that start as false.
    return GetPlain<bool>(KEY_EGO_BALANCE, true);
}
void DataPersister::SetShouldShowBalanceInEGO(bool v, bool) {
    SetValueInCache(KEY_EGO_BALANCE, Value(v));
}
// A date, kept apart from the step table that GetWinStreakData returns.
engine::DateTime DataPersister::GetWinStreak() {
    return GetDate(KEY_WINSTREAK_DATA);
}
void DataPersister::SetWinStreak(engine::DateTime d, bool) {
    SetDate(KEY_WINSTREAK_DATA, d);
}
engine::DateTime DataPersister::GetPass() {
    return GetDate(KEY_PASS_DATA);
}
void DataPersister::SetPass(engine::DateTime d, bool) {
    SetDate(KEY_PASS_DATA, d);
}
engine::DateTime DataPersister::GetVIP() {
    return GetDate(KEY_VIP_WEEK_DATA);
}
void DataPersister::SetVIP(engine::DateTime d, bool) {
    SetDate(KEY_VIP_WEEK_DATA, d);
}
bool DataPersister::GetPassVIP() {
    return GetPlain<bool>(KEY_PASS_VIP_DATA, false);
}
void DataPersister::SetPassVIP(bool v, bool) {
    SetValueInCache(KEY_PASS_VIP_DATA, Value(v));
}
engine::DateTime DataPersister::GetSign() {
    return GetDate(KEY_Sign_DATA);
}
void DataPersister::SetSign(engine::DateTime d, bool) {
    SetDate(KEY_Sign_DATA, d);
}
int DataPersister::GetTurnCount() {
    // Starts at 8 when nothing is stored. A stored 0 stays 0, since the fallback applies only when
    // no integer is found.
    return GetPlain<std::int32_t>(KEY_TURN_COUNT_DATA, 8);
}
void DataPersister::SetTurnCount(int v, bool) {
    SetValueInCache(KEY_TURN_COUNT_DATA, Value(std::int32_t{v}));
}
engine::DateTime DataPersister::GetTurnAdsTurn() {
    return GetDate(KEY_TURN_ADS_DATA);
}
void DataPersister::SetTurnAdsTurn(engine::DateTime d, bool) {
    SetDate(KEY_TURN_ADS_DATA, d);
}
engine::DateTime DataPersister::GetTask() {
    return GetDate(KEY_TASK_DATA);
}
void DataPersister::SetTask(engine::DateTime d, bool) {
    SetDate(KEY_TASK_DATA, d);
}
void DataPersister::SetUserImageCacheDate(engine::DateTime d, bool) {
    SetDate(KEY_USER_IMAGE_CACHE_DATE, d);
}
bool DataPersister::GetDidSeeLeaderboardTutorial() {
    return GetPlain<bool>(KEY_LEADERBOARD_TUTORIAL, false);
}
void DataPersister::SetDidSeeLeaderboardTutorial(bool v, bool) {
    SetValueInCache(KEY_LEADERBOARD_TUTORIAL, Value(v));
}
engine::DateTime DataPersister::GetFirstSessionDate() {
    return GetDate(KEY_FIRST_SESSION_DATE);
}
void DataPersister::SetFirstSessionDate(engine::DateTime d) {
    SetDate(KEY_FIRST_SESSION_DATE, d);
}
int DataPersister::GetSpendingCount() {
    return GetPlain<std::int32_t>(KEY_SPENDING_COUNT, 0);
}
void DataPersister::SetSpendingCount(int v) {
    SetValueInCache(KEY_SPENDING_COUNT, Value(std::int32_t{v}));
}
std::string DataPersister::GetGamePlatformId() {
    return GetPlain<std::string>(GAME_PLATFORM_ID, "");
}
void DataPersister::SetGamePlatformId(const std::string& id, bool) {
    SetValueInCache(GAME_PLATFORM_ID, Value(id));
}
engine::DateTime DataPersister::GetFacebookTokenExpiresAt() {
    return GetDate(FB_TOKEN_EXPIRES_AT);
}
void DataPersister::SetFacebookTokenExpiresAt(engine::DateTime d) {
    SetDate(FB_TOKEN_EXPIRES_AT, d);
}
bool DataPersister::GetFacebookPasswordAttempt() {
    return GetPlain<bool>(KEY_FACEBOOK_PASSWORD_ATTEMPT, false);
}
void DataPersister::SetFacebookPasswordAttempt(bool v) {
    SetValueInCache(KEY_FACEBOOK_PASSWORD_ATTEMPT, Value(v));
}
std::string DataPersister::GetFacebookFirstName() {
    return GetPlain<std::string>(KEY_FB_FIRST_NAME, "");
}
void DataPersister::SetFacebookFirstName(const std::string& n, bool) {
    SetValueInCache(KEY_FB_FIRST_NAME, Value(n));
}
bool DataPersister::GetIsCheater() {
    return GetPlain<bool>(KEY_IS_CHEATER, false);
}
void DataPersister::SetIsCheater(bool v, bool) {
    SetValueInCache(KEY_IS_CHEATER, Value(v));
}
int DataPersister::GetSyncDeltaID() {
    return GetPlain<std::int32_t>(KEY_SYNC_DELTA_ID, 0);
}
void DataPersister::SetSyncDeltaID(int v, bool) {
    SetValueInCache(KEY_SYNC_DELTA_ID, Value(std::int32_t{v}));
}
bool DataPersister::GetIsLogSent() {
    return GetPlain<bool>(KEY_IS_LOG_SENT, false);
}
void DataPersister::SetIsLogSent(bool v) {
    SetValueInCache(KEY_IS_LOG_SENT, Value(v));
}
bool DataPersister::GetIsHelpshiftActive() {
    // Also true until a value is stored.
    return GetPlain<bool>(KEY_IS_HELPSHIFT_ACTIVE, true);
}
void DataPersister::SetIsHelpshiftActive(bool v) {
    SetValueInCache(KEY_IS_HELPSHIFT_ACTIVE, Value(v));
}
bool DataPersister::GetIsNativeNotificationPermissionGiven() {
    return GetPlain<bool>(KEY_IS_NATIVE_NOTIFICATION_PERMISSION, false);
}
void DataPersister::SetIsNativeNotificationPermissionGiven(bool v) {
    SetValueInCache(KEY_IS_NATIVE_NOTIFICATION_PERMISSION, Value(v));
}
bool DataPersister::GetHavePiggyBankAB() {
    return GetPlain<bool>(KEY_HAVE_PIGY_BANK, false);
}
void DataPersister::SetHavePiggyBankAB(bool v, bool) {
    SetValueInCache(KEY_HAVE_PIGY_BANK, Value(v));
}

// A non-empty BallName, shared by all persisters, takes precedence over the saved name.
// SetSelectBallName changes only the saved one, so its value shows up here when BallName is empty.
std::string DataPersister::GetSelectBallName() {
    if (!BallName.empty())
        return BallName;
    return GetPlain<std::string>(SELECT_BALL_NAME, "");
}
void DataPersister::SetSelectBallName(const std::string& n) {
    SetValueInCache(SELECT_BALL_NAME, Value(n));
}

// ---- stored preferences and protected storage ----------------------------------------------------

int DataPersister::GetDidSeePrelevelBoosterTutorial() {
    // Kept in the preferences, so RemoveAllData does not clear it through the cache. Without a
    // preferences store it reads as 0 and the setter does nothing.
    return platform_.preferences
               ? platform_.preferences->GetInt(PlayerPrefsKey::DidSeePrelevelBoosterTutorial, 0)
               : 0;
}
void DataPersister::SetDidSeePrelevelBoosterTutorial(int value) {
    if (platform_.preferences)
        platform_.preferences->SetInt(PlayerPrefsKey::DidSeePrelevelBoosterTutorial, value);
}
bool DataPersister::GetAppCrashed() {
    // Only exactly 1 counts as a crash; a missing entry or store reads as none.
    return platform_.preferences &&
           platform_.preferences->GetInt(PlayerPrefsKey::CRASHED_LAST_SESSION, 0) == 1;
}
void DataPersister::SetAppCrashed(bool crashed) {
    if (!platform_.preferences)
        return;
    platform_.preferences->SetInt(PlayerPrefsKey::CRASHED_LAST_SESSION, crashed ? 1 : 0);
    // Saved at once, unlike the tutorial value above: the flag is for the next session and must
    // not depend on a later save in this one.
    platform_.preferences->Save();
}

std::string DataPersister::GetFacebookToken() {
    if (!platform_.secrets)
        return "";
    auto secret = platform_.secrets->GetSecret(FB_TOKEN);
    // An empty string means either that no token is stored or that there is no protected storage.
    return secret.value.value_or("");
}
void DataPersister::SetFacebookToken(const std::string& fbToken) {
    // The token lives only in protected storage; the key alone is named in the log.
    if (!platform_.secrets) {
        LogManager::Warning(LogTags::IO, "DataPersister > no protected storage for {0}", FB_TOKEN);
        return;
    }
    platform_.secrets->SetSecret(FB_TOKEN, fbToken);
}

// ---- containers ----------------------------------------------------------------------------------

std::vector<int> DataPersister::GetCoinAddBlockIndexList() {
    // Like the other container getters this returns a copy, empty when nothing readable is stored,
    // so an edit takes effect only through the setter.
    return GetConverted<std::vector<int>>(KEY_COIN_ADD_BLOCK_INDEX).value_or(std::vector<int>{});
}
void DataPersister::SetCoinAddBlockIndexList(const std::vector<int>& list, bool) {
    SetConverted(KEY_COIN_ADD_BLOCK_INDEX, list);
}
std::map<std::string, int> DataPersister::GetLevelMoveVarianceMap() {
    return GetConverted<std::map<std::string, int>>(KEY_LEVEL_MOVE_MAP)
        .value_or(std::map<std::string, int>{});
}
void DataPersister::SetLevelMoveVarianceMap(const std::map<std::string, int>& map, bool) {
    SetConverted(KEY_LEVEL_MOVE_MAP, map);
}
std::vector<PackageInfo> DataPersister::GetBuyPackageQueue() {
    return GetConverted<std::vector<PackageInfo>>(KEY_BUY_PACKAGE_INFO).value_or(std::vector<PackageInfo>{});
}
void DataPersister::SetBuyPackageQueue(const std::vector<PackageInfo>& list) {
    SetConverted(KEY_BUY_PACKAGE_INFO, list);
}
std::vector<ClaimCoinInfo> DataPersister::GetClaimCoinQueue() {
    return GetConverted<std::vector<ClaimCoinInfo>>(KEY_CLAIM_COIN_INFO)
        .value_or(std::vector<ClaimCoinInfo>{});
}
void DataPersister::SetClaimCoinQueue(const std::vector<ClaimCoinInfo>& list) {
    SetConverted(KEY_CLAIM_COIN_INFO, list);
}
std::vector<EventCoinInfo> DataPersister::GetEventCoinQueue() {
    return GetConverted<std::vector<EventCoinInfo>>(KEY_EVENT_COIN_INFO)
        .value_or(std::vector<EventCoinInfo>{});
}
void DataPersister::SetEventCoinQueue(const std::vector<EventCoinInfo>& list) {
    SetConverted(KEY_EVENT_COIN_INFO, list);
}
std::map<InventoryItemType, int> DataPersister::GetInventory() {
    return GetConverted<std::map<InventoryItemType, int>>(KEY_GET_INVENTORY)
        .value_or(std::map<InventoryItemType, int>{});
}
void DataPersister::SetInventory(const std::map<InventoryItemType, int>& inventory, bool) {
    SetConverted(KEY_GET_INVENTORY, inventory);
}
std::map<InventoryItemType, bool> DataPersister::GetInventoryDelta() {
    // A stored empty map counts as stored and is returned empty; the starting set below is only
    // for an absent or unreadable entry.
    if (auto stored = GetConverted<std::map<InventoryItemType, bool>>(KEY_GET_INVENTORY_DELTA))
        return *stored;
    // A new player syncs these kinds once.
    using T = InventoryItemType;
    std::map<InventoryItemType, bool> fresh;
    for (T t : {T::Timer, T::Tnt, T::Puzzle, T::StarChest, T::GiftedLife, T::Life, T::UnlimitedLives,
                T::TreasureLife, T::FortuneWheelLife}) {
        fresh[t] = true;
    }
    // Not stored here, so each call returns the same nine flags until SetInventoryDelta is called.
    return fresh;
}
void DataPersister::SetInventoryDelta(const std::map<InventoryItemType, bool>& delta) {
    SetConverted(KEY_GET_INVENTORY_DELTA, delta);
}
std::map<std::string, PriceData> DataPersister::GetPaymentPackages() {
    if (auto stored = GetConverted<std::map<std::string, PriceData>>(KEY_PAYMENT_PACKAGES))
        return *stored;
    std::map<std::string, PriceData> fresh;
    SetConverted(KEY_PAYMENT_PACKAGES, fresh);
    return fresh;
}
void DataPersister::SetPaymentPackages(const std::map<std::string, PriceData>& packages, bool) {
    SetConverted(KEY_PAYMENT_PACKAGES, packages);
}
// A plain list: order and repeats are kept as given, so a caller that needs unique ids must check
// before adding.
std::vector<std::string> DataPersister::GetPaymentTransactionIdSet() {
    if (auto stored = GetConverted<std::vector<std::string>>(KEY_TRANSACTION_ID_SET))
        return *stored;
    std::vector<std::string> fresh;
    SetConverted(KEY_TRANSACTION_ID_SET, fresh);
    return fresh;
}
void DataPersister::SetPaymentTransactionIdSet(const std::vector<std::string>& list) {
    SetConverted(KEY_TRANSACTION_ID_SET, list);
}
std::map<std::string, bool> DataPersister::GetAbActiveDictionary() {
    if (auto stored = GetConverted<std::map<std::string, bool>>(KEY_AB_DICTIONARY))
        return *stored;
    std::map<std::string, bool> fresh;
    SetConverted(KEY_AB_DICTIONARY, fresh);
    return fresh;
}
void DataPersister::SetAbActiveDictionary(const std::map<std::string, bool>& dictionary) {
    SetConverted(KEY_AB_DICTIONARY, dictionary);
}

// ---- records -------------------------------------------------------------------------------------

std::shared_ptr<UserLevelTryCountData> DataPersister::GetUserLevelTryCountData() {
    // The record getters built on GetOrMakeRecord do not return null. Changes made through the
    // pointer reach the file with ForceSave, without a call to the setter.
    return GetOrMakeRecord<UserLevelTryCountData>(KEY_LEVEL_TRY_COUNT_DATA);
}
void DataPersister::SetUserLevelTryCountData(std::shared_ptr<UserLevelTryCountData> d, bool) {
    // Swaps in another object; code still holding the previous one no longer affects what is
    // saved.
    SetRecord(KEY_LEVEL_TRY_COUNT_DATA, std::move(d));
}
std::shared_ptr<UserLocationData> DataPersister::GetUserLocation() {
    return GetOrMakeRecord<UserLocationData>(KEY_USER_LOCATION);
}
void DataPersister::SetUserLocation(std::shared_ptr<UserLocationData> d, bool) {
    SetRecord(KEY_USER_LOCATION, std::move(d));
}
std::shared_ptr<CoinStorePersistData> DataPersister::GetCoinStoreData() {
    return GetOrMakeRecord<CoinStorePersistData>(KEY_STORE_DATA);
}
void DataPersister::SetCoinStoreData(std::shared_ptr<CoinStorePersistData> d, bool) {
    SetRecord(KEY_STORE_DATA, std::move(d));
}
std::shared_ptr<LifeServerTimeData> DataPersister::GetLifeServerTimeData() {
    return GetOrMakeRecord<LifeServerTimeData>(KEY_LIFE_SERVER_TIME_DATA);
}
void DataPersister::SetLifeServerTimeData(std::shared_ptr<LifeServerTimeData> d) {
    SetRecord(KEY_LIFE_SERVER_TIME_DATA, std::move(d));
}

// Moves the nickname from its older plain entry into the record on the first read that finds no
// record. With "Ann" under the older key, Name becomes "Ann", the older key goes, and later calls
// return at the first test.
NameData DataPersister::GetNameData() {
    if (auto stored = GetConverted<NameData>(KEY_NICKNAME_DATA))
        return *stored;
    NameData data;
    Value older = GetValueFromCache(KEY_NICKNAME);
    if (!older.IsNull()) {
        if (const auto* name = older.AsString())
            data.Name = *name;
        // Removed whether or not it held a string; a value of another type leaves the name at its
        // default.
        RemoveKeyInCache(KEY_NICKNAME);
    }
    // Stored even with no older name, so the search is not repeated.
    SetConverted(KEY_NICKNAME_DATA, data);
    return data;
}
void DataPersister::SetNameData(const NameData& nameData, bool) {
    SetConverted(KEY_NICKNAME_DATA, nameData);
}

std::shared_ptr<ShopBallData> DataPersister::GetShopBallData() {
    // Always the shipped catalogue: which balls the player owns is kept in SaveData::BallKey.
    return GetShopBallInfoCommand::GetDefaultShopBallData(*this);
}
void DataPersister::SetShopBallData(std::shared_ptr<ShopBallData> d, bool) {
    SetRecord(KEY_SHOP_BALL_DATA, std::move(d));
}

void DataPersister::EarnShopBall(const std::string& ballKey, bool save) {
    auto catalogue = GetShopBallInfoCommand::GetDefaultShopBallData(*this);
    // With no catalogue nothing is stored, and the record already kept is not replaced.
    if (!catalogue)
        return;
    for (auto& ball : catalogue->ShopBallInfoList) {
        if (ball.key == ballKey)
            ball.isGet = true;
    }
    SetShopBallData(catalogue, save);
}

// Prefers the stored table and otherwise asks the command for the default one, rather than making
// an empty record as GetOrMakeRecord does. The streak, gold-pass, check-in and mission getters
// follow the same pattern, and GetSaveData allows for a null result from those it uses.
std::shared_ptr<WheelPrizeData> DataPersister::GetWheelPrizeData() {
    if (auto stored = GetRecord<WheelPrizeData>(KEY_WHEEL_PRIZE_DATA))
        return stored;
    return GetTurnPrizeCommand::GetDefaultWheelPrizeData(*this);
}
void DataPersister::SetWheelPrizeData(std::shared_ptr<WheelPrizeData> d, bool) {
    SetRecord(KEY_WHEEL_PRIZE_DATA, std::move(d));
}
std::shared_ptr<WinStreakData> DataPersister::GetWinStreakData() {
    if (auto stored = GetRecord<WinStreakData>(KEY_WIN_STREAK_DATA))
        return stored;
    return GetWinStreakCommand::GetDefaultWinStreakData(*this);
}
void DataPersister::SetWinStreakData(std::shared_ptr<WinStreakData> d, bool) {
    SetRecord(KEY_WIN_STREAK_DATA, std::move(d));
}
std::shared_ptr<GoldPassData> DataPersister::GetGoldPassData() {
    if (auto stored = GetRecord<GoldPassData>(KEY_GOLD_PASS_DATA))
        return stored;
    // In spite of its name, this command's function supplies the gold-pass table.
    return GetGoldPassCommand::GetDefaultWinStreakData(*this);
}
void DataPersister::SetGoldPassData(std::shared_ptr<GoldPassData> d, bool) {
    SetRecord(KEY_GOLD_PASS_DATA, std::move(d));
}
std::shared_ptr<DailyCheckInData> DataPersister::GetDailyCheckInData() {
    if (auto stored = GetRecord<DailyCheckInData>(KEY_DAILY_CEHCKIN_DATA))
        return stored;
    return GetDailiyCheckInCommad::GetDefaultDailyCheckInData(*this);
}
void DataPersister::SetDailyCheckInData(std::shared_ptr<DailyCheckInData> d, bool) {
    SetRecord(KEY_DAILY_CEHCKIN_DATA, std::move(d));
}
std::shared_ptr<MissionData> DataPersister::GetMissionData() {
    if (auto stored = GetRecord<MissionData>(KEY_MISSION_DATA))
        return stored;
    return GetMissionCommand::GetDefaultMissionData(*this);
}
void DataPersister::SetMissionData(std::shared_ptr<MissionData> d, bool) {
    SetRecord(KEY_MISSION_DATA, std::move(d));
}

// Returns the progress record, building it when none can be read. The type is written with
// ::game:: because inside this class the plain name SaveData means the inherited save method.
std::shared_ptr<::game::SaveData> DataPersister::GetSaveData() {
    if (auto stored = GetRecord<::game::SaveData>(KEY_SAVE_DATA))
        return stored;
    auto data = std::make_shared<::game::SaveData>();
    data->DailyDay = 0;
    // Without the pass or streak tables the record still starts, with empty step lists; the table
    // fills them when it comes back (the lists are built only for a new record).
    if (auto pass = GetGoldPassData()) {
        // One flag per table step, all unclaimed, so a flag and its step share an index: three
        // free steps give three false flags. The lengths are fixed from the table as it is at this
        // moment.
        data->FreeIsget.assign(pass->free.size(), false);
        data->GoldIsget.assign(pass->gold_pass.size(), false);
    } else {
        LogManager::Error(LogTags::IO, "DataPersister > no gold-pass table for the new save record");
        CrashReports::Record("SaveData Default", "gold-pass table missing or unreadable",
                             "DataPersister.GetSaveData");
    }
    if (auto streak = GetWinStreakData()) {
        data->WinStreakBox.assign(streak->Win_streak.size(), false);
    } else {
        LogManager::Error(LogTags::IO, "DataPersister > no win-streak table for the new save record");
        CrashReports::Record("SaveData Default", "win-streak table missing or unreadable",
                             "DataPersister.GetSaveData");
    }
    SetSaveData(data, true);
    return data;
}
void DataPersister::SetSaveData(std::shared_ptr<::game::SaveData> d, bool) {
    SetRecord(KEY_SAVE_DATA, std::move(d));
}

namespace {
// The constant exists for its initialiser, which makes the Keep call for BallName under the
// Services reset layer during static initialisation; its value is not read here.
const bool registered =
    engine::StaticReset::Keep(ResetLayer::Services, "DataPersister", DataPersister::BallName);
}  // namespace

}  // namespace game
