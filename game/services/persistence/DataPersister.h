/*
 * Gives typed access to a table that is saved as one file. HashtableSaver is its base, and
 * IDataPersister is the interface its accessors implement. Plain values live in the table, while
 * typed_ also keeps a shared object for a record key. As callers can change such an object without
 * calling a setter, BeforeSnapshot runs FlushTypedObjects before the table is captured for
 * writing. A stored value that cannot be read as its type goes to keptAside_, so that the default
 * used in its place does not overwrite it. What lies outside the table is reached through the
 * pointers in Platform.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/services/persistence/HashtableSaver.h"
#include "game/services/persistence/IDataPersister.h"

namespace engine {
class Preferences;
class SecretStore;
}  // namespace engine

namespace game {

class IDataService;

// The typed accessors of "persist.dat": every key of the file and each item's default. Records are
// kept as C++ objects beside the table (so a getter returns the same object until a setter replaces
// it) and written into the table by their setters; ForceSave also takes in changes made in place.
// Main thread only.
class DataPersister final : public HashtableSaver, public IDataPersister {
public:
    static constexpr const char* FileName = "persist.dat";
    // The strings are the identifiers inside the save file, so a constant may be renamed freely
    // but its string may not: with another string the getter would no longer find the value
    // already stored.
    static constexpr const char* KEY_SESSION_COUNT = "dp_sessioncount";
    static constexpr const char* KEY_LEVEL_TRY_COUNT_DATA = "dp_leveltrycountdata";
    static constexpr const char* KEY_TEN_LIVES_AB = "dp_tenlivesab";
    static constexpr const char* KEY_EGO_BALANCE = "dp_egobalance";
    static constexpr const char* KEY_COIN_ADD_BLOCK_INDEX = "coin_add_block_index";
    static constexpr const char* KEY_SHOP_BALL_DATA = "shop_ball_data";
    static constexpr const char* KEY_WHEEL_PRIZE_DATA = "wheel_prize_data";
    static constexpr const char* KEY_WIN_STREAK_DATA = "win_streak_data";
    // A different entry from KEY_WIN_STREAK_DATA, though the two constants differ only by an
    // underscore: that one is win_streak_data, this one Pass_Winstreak_data.
    static constexpr const char* KEY_WINSTREAK_DATA = "Pass_Winstreak_data";
    static constexpr const char* KEY_GOLD_PASS_DATA = "gold_pass_data";
    // Use the constant, not a string guessed from its name: KEY_PASS_DATA is Pass_VIP_data, while
    // KEY_PASS_VIP_DATA below is Pass_Pass_VIP_data.
    static constexpr const char* KEY_PASS_DATA = "Pass_VIP_data";
    static constexpr const char* KEY_VIP_WEEK_DATA = "VIP_Week_data";
    static constexpr const char* KEY_DAILY_CEHCKIN_DATA = "daily_checkin_data";
    static constexpr const char* KEY_SAVE_DATA = "save_data";
    static constexpr const char* KEY_MISSION_DATA = "mission_data";
    static constexpr const char* KEY_PASS_VIP_DATA = "Pass_Pass_VIP_data";
    static constexpr const char* KEY_Sign_DATA = "Sign_data";
    static constexpr const char* KEY_TURN_COUNT_DATA = "Turn_Count_data";
    static constexpr const char* KEY_TURN_ADS_DATA = "Turn_Ads_data";
    static constexpr const char* KEY_TASK_DATA = "Task_data";
    static constexpr const char* KEY_LEVEL_MOVE_MAP = "dp_levelmovemap";
    static constexpr const char* KEY_USER_IMAGE_CACHE_DATE = "user_image_cache_date";
    static constexpr const char* KEY_LEADERBOARD_TUTORIAL = "dp_leaderboard_tutorial";
    static constexpr const char* KEY_FIRST_SESSION_DATE = "first_session_date";
    static constexpr const char* KEY_SPENDING_COUNT = "dp_spending_count";
    static constexpr const char* GAME_PLATFORM_ID = "game_platform_id";
    static constexpr const char* FB_TOKEN = "fb_token";
    static constexpr const char* FB_TOKEN_EXPIRES_AT = "fb_token_expires_at";
    static constexpr const char* SELECT_BALL_NAME = "select_ball_name";
    static constexpr const char* KEY_FACEBOOK_PASSWORD_ATTEMPT = "dp_fb_pass_attempt";
    static constexpr const char* KEY_NICKNAME_DATA = "dp_nick_name_data";
    // Separate from KEY_NICKNAME_DATA above: dp_nick_name_data and dp_nickname_data are two
    // entries, and swapping the constants would read one as the other.
    static constexpr const char* KEY_NICKNAME = "dp_nickname_data";
    static constexpr const char* KEY_FB_FIRST_NAME = "dp_fb_first_name";
    static constexpr const char* KEY_BUY_PACKAGE_INFO = "dp_buy_package_info";
    static constexpr const char* KEY_CLAIM_COIN_INFO = "dp_claim_coin_info";
    static constexpr const char* KEY_EVENT_COIN_INFO = "dp_event_coin_info";
    static constexpr const char* KEY_IS_CHEATER = "dp_cheater";
    static constexpr const char* KEY_USER_LOCATION = "dp_user_location";
    static constexpr const char* KEY_PAYMENT_PACKAGES = "dp_payment_packages";
    static constexpr const char* KEY_STORE_DATA = "dp_store_data";
    static constexpr const char* KEY_SYNC_DELTA_ID = "dp_sync_delta_id";
    static constexpr const char* KEY_GET_INVENTORY = "dp_get_inventory";
    static constexpr const char* KEY_GET_INVENTORY_DELTA = "dp_get_inventory_delta";
    static constexpr const char* KEY_LIFE_SERVER_TIME_DATA = "dp_life_time_data";
    static constexpr const char* KEY_TRANSACTION_ID_SET = "dp_transaction_set";
    static constexpr const char* KEY_IS_LOG_SENT = "dp_is_log_sent";
    static constexpr const char* KEY_IS_HELPSHIFT_ACTIVE = "dp_is_helpshift_active";
    static constexpr const char* KEY_IS_NATIVE_NOTIFICATION_PERMISSION = "dp_native_notification_permission";
    static constexpr const char* KEY_AB_DICTIONARY = "dp_key_ab_dictionary";
    static constexpr const char* KEY_HAVE_PIGY_BANK = "dp_have_piggy_bank";
    static constexpr const char* KEY_BEGINNER_GIFT_DATA = "Beginner_Gift_data";
    static constexpr const char* KEY_FORTUNE_WHEEL = "dp_fortunewheel";
    static constexpr const char* KEY_TOURNAMENT_DATA = "dp_tournamentdata";
    static constexpr const char* KEY_TOURNAMENT_GRADE_DATA = "dp_tournamentgradedata";
    static constexpr const char* KEY_FRIENDS_RELATED_DATA = "friends_related_data";
    static constexpr const char* KEY_WHEEL_CLAIM_INFO = "dp_wheel_claim_info";
    static constexpr const char* KEY_LIFE_CHALLENGE_AB = "dp_lifechallengeab";
    static constexpr const char* LIFE_CHALLENGE_DATA = "life_challenge_data";
    static constexpr const char* KEY_BUYCOINS_UNLIMITED_AB = "dp_buycoins_unlimitedlivesab";
    static constexpr const char* KEY_BUYCOINS_UNLIMITED_AB_DATA = "dp_buycoins_unlimitedlivesabdata";
    static constexpr const char* KEY_OFFER_FLOW_DATA = "dp_offerflowdata";
    static constexpr const char* KEY_OFFER_FLOW_AB_INFO = "dp_offer_flow_ab_info";
    static constexpr const char* KEY_FB_BONUS_AB_DATA = "dp_fb_bonus_ab_data";
    static constexpr const char* KEY_STORE_AB_CONFIG = "dp_store_ab_config";
    static constexpr const char* KEY_DOUBLE_SPENDING = "dp_doublespending";
    static constexpr const char* KEY_FIRST_INVENTORY_SYNC = "dp_first_inventory_sync";
    static constexpr const char* KEY_NO_LIFE_AB = "dp_no_life_ab";
    static constexpr const char* KEY_USED_LEVEL_LIST_DATA = "dp_usedlevelsdata";
    static constexpr const char* KEY_PAST_TREASURE_EVENTS_DATA = "dp_pasttreasureeventsdata";
    static constexpr const char* KEY_HAVE_HARD_LEVEL = "dp_have_hard_level";
    static constexpr const char* KEY_NEXT_LEVEL_AB = "dp_next_level_ab";
    static constexpr const char* KEY_FIRST_GIFT_DATA = "dp_first_gift_data";
    static constexpr const char* KEY_LAST_5_MOVES_AB = "dp_last_5_moves_ab";
    static constexpr const char* KEY_HAVE_EGO_LIFE_WARNING_AB = "dp_have_ego_life_warning_ab";

    // The eighteen keys of older versions removed at start.
    static const std::vector<const char*>& ObsoleteKeys();
    // Stored preferences of older versions removed at start.
    static const std::vector<const char*>& ObsoletePreferenceKeys();

    // The ball skin tried for the current run after an advertisement; never stored.
    static inline std::string BallName;

    // What the accessors reach beyond the table. Null members: the framework store of Services, and no
    // preferences or protected storage (their accessors then read their defaults, logged once).
    struct Platform {
        // The pointers are not owned: this class declares no destructor that frees them, so
        // whatever they point to has to outlive the persister.
        engine::Preferences* preferences = nullptr;
        engine::SecretStore* secrets = nullptr;
        IDataService* dataService = nullptr;
    };

    // The file in the persistent data folder.
    DataPersister();
    explicit DataPersister(Platform platform);
    DataPersister(const std::string& folder, Platform platform);

    void RemoveAllData() override;
    void Save() override;
    void ForceSave() override;

protected:
    // Records changed in place go out with the next write, as the table held them by reference.
    void BeforeSnapshot() override { FlushTypedObjects(); }

public:
    void SetValue(const std::string& key, engine::nrbf::Value value, bool save) override;
    engine::nrbf::Value GetValue(const std::string& key) override;
    int GetSessionCount() override;
    void SetSessionCount(int sessionCount, bool save) override;
    // Record getters hand out a shared pointer to the kept object, so two callers see each other's
    // changes. Once a setter has put in a new object, a pointer fetched earlier still leads to the
    // old one, so fetch the record again.
    std::shared_ptr<UserLevelTryCountData> GetUserLevelTryCountData() override;
    void SetUserLevelTryCountData(std::shared_ptr<UserLevelTryCountData> data, bool save) override;
    bool GetHaveTenLives() override;
    void SetHaveTenLives(bool value, bool save) override;
    bool GetShouldShowBalanceInEGO() override;
    void SetShouldShowBalanceInEGO(bool value, bool save) override;
    // Lists and maps come back by value, unlike the shared records: adding an index to the result
    // changes a copy, and SetCoinAddBlockIndexList has to be called to store it.
    std::vector<int> GetCoinAddBlockIndexList() override;
    void SetCoinAddBlockIndexList(const std::vector<int>& list, bool save) override;
    std::shared_ptr<ShopBallData> GetShopBallData() override;
    void SetShopBallData(std::shared_ptr<ShopBallData> data, bool save) override;
    std::shared_ptr<WheelPrizeData> GetWheelPrizeData() override;
    void SetWheelPrizeData(std::shared_ptr<WheelPrizeData> data, bool save) override;
    std::shared_ptr<WinStreakData> GetWinStreakData() override;
    void SetWinStreakData(std::shared_ptr<WinStreakData> data, bool save) override;
    engine::DateTime GetWinStreak() override;
    void SetWinStreak(engine::DateTime date, bool save) override;
    std::shared_ptr<GoldPassData> GetGoldPassData() override;
    void SetGoldPassData(std::shared_ptr<GoldPassData> data, bool save) override;
    // GetPass, GetVIP, GetSign and GetTask each return a date, as does GetWinStreak, while
    // GetPassVIP returns a flag.
    engine::DateTime GetPass() override;
    void SetPass(engine::DateTime date, bool save) override;
    engine::DateTime GetVIP() override;
    void SetVIP(engine::DateTime date, bool save) override;
    std::shared_ptr<DailyCheckInData> GetDailyCheckInData() override;
    void SetDailyCheckInData(std::shared_ptr<DailyCheckInData> data, bool save) override;
    // The leading :: picks the record at namespace scope even if a base class has a member called
    // SaveData, which would otherwise be found first.
    std::shared_ptr<::game::SaveData> GetSaveData() override;
    void SetSaveData(std::shared_ptr<::game::SaveData> data, bool save) override;
    void EarnShopBall(const std::string& ballKey, bool save) override;
    std::shared_ptr<MissionData> GetMissionData() override;
    void SetMissionData(std::shared_ptr<MissionData> data, bool save) override;
    bool GetPassVIP() override;
    void SetPassVIP(bool value, bool save) override;
    engine::DateTime GetSign() override;
    void SetSign(engine::DateTime date, bool save) override;
    int GetTurnCount() override;
    void SetTurnCount(int value, bool save) override;
    engine::DateTime GetTurnAdsTurn() override;
    void SetTurnAdsTurn(engine::DateTime date, bool save) override;
    engine::DateTime GetTask() override;
    void SetTask(engine::DateTime date, bool save) override;
    std::map<std::string, int> GetLevelMoveVarianceMap() override;
    void SetLevelMoveVarianceMap(const std::map<std::string, int>& map, bool save) override;
    int GetDidSeePrelevelBoosterTutorial() override;
    void SetDidSeePrelevelBoosterTutorial(int value) override;
    void SetUserImageCacheDate(engine::DateTime date, bool save) override;
    bool GetDidSeeLeaderboardTutorial() override;
    void SetDidSeeLeaderboardTutorial(bool value, bool save) override;
    engine::DateTime GetFirstSessionDate() override;
    // There is no save flag here, nor on some setters below such as SetSpendingCount and
    // SetFacebookToken, so their callers cannot choose whether to save.
    void SetFirstSessionDate(engine::DateTime date) override;
    int GetSpendingCount() override;
    void SetSpendingCount(int count) override;
    std::string GetGamePlatformId() override;
    void SetGamePlatformId(const std::string& id, bool save) override;
    std::string GetFacebookToken() override;
    void SetFacebookToken(const std::string& fbToken) override;
    engine::DateTime GetFacebookTokenExpiresAt() override;
    void SetFacebookTokenExpiresAt(engine::DateTime expiresAt) override;
    std::string GetSelectBallName() override;
    void SetSelectBallName(const std::string& ballName) override;
    bool GetAppCrashed() override;
    void SetAppCrashed(bool crashed) override;
    bool GetFacebookPasswordAttempt() override;
    void SetFacebookPasswordAttempt(bool attempted) override;
    NameData GetNameData() override;
    void SetNameData(const NameData& nameData, bool save) override;
    std::string GetFacebookFirstName() override;
    void SetFacebookFirstName(const std::string& name, bool save) override;
    std::vector<PackageInfo> GetBuyPackageQueue() override;
    void SetBuyPackageQueue(const std::vector<PackageInfo>& list) override;
    std::vector<ClaimCoinInfo> GetClaimCoinQueue() override;
    void SetClaimCoinQueue(const std::vector<ClaimCoinInfo>& list) override;
    std::vector<EventCoinInfo> GetEventCoinQueue() override;
    // Takes the whole queue. To append id 7 with amount 50 to a queue of two, get the list,
    // push_back(EventCoinInfo(7, 50)) and pass all three, not just the new entry.
    void SetEventCoinQueue(const std::vector<EventCoinInfo>& list) override;
    bool GetIsCheater() override;
    void SetIsCheater(bool isCheater, bool save) override;
    std::shared_ptr<UserLocationData> GetUserLocation() override;
    void SetUserLocation(std::shared_ptr<UserLocationData> data, bool save) override;
    std::map<std::string, PriceData> GetPaymentPackages() override;
    void SetPaymentPackages(const std::map<std::string, PriceData>& packages, bool save) override;
    std::shared_ptr<CoinStorePersistData> GetCoinStoreData() override;
    void SetCoinStoreData(std::shared_ptr<CoinStorePersistData> data, bool save) override;
    int GetSyncDeltaID() override;
    void SetSyncDeltaID(int syncId, bool save) override;
    // Using operator[] on the returned copy for a kind that is absent adds it with 0, and that
    // entry goes along if the copy is passed to SetInventory.
    std::map<InventoryItemType, int> GetInventory() override;
    void SetInventory(const std::map<InventoryItemType, int>& inventory, bool save) override;
    std::map<InventoryItemType, bool> GetInventoryDelta() override;
    void SetInventoryDelta(const std::map<InventoryItemType, bool>& delta) override;
    std::shared_ptr<LifeServerTimeData> GetLifeServerTimeData() override;
    void SetLifeServerTimeData(std::shared_ptr<LifeServerTimeData> data) override;
    std::vector<std::string> GetPaymentTransactionIdSet() override;
    void SetPaymentTransactionIdSet(const std::vector<std::string>& list) override;
    bool GetIsLogSent() override;
    void SetIsLogSent(bool sent) override;
    bool GetIsHelpshiftActive() override;
    void SetIsHelpshiftActive(bool active) override;
    bool GetIsNativeNotificationPermissionGiven() override;
    void SetIsNativeNotificationPermissionGiven(bool given) override;
    std::map<std::string, bool> GetAbActiveDictionary() override;
    void SetAbActiveDictionary(const std::map<std::string, bool>& dictionary) override;

    bool GetHavePiggyBankAB();
    void SetHavePiggyBankAB(bool havePiggyBank, bool save);

private:
    // One record kept as an object. The shared_ptr<void> lets records of different types share one
    // map and still destroys each with its own deleter; toValue carries the knowledge of the type
    // that the pointer has lost.
    struct Typed {
        std::shared_ptr<void> object;
        // Turns the object's present state into a stored value. It is a function and not a ready
        // value because the object may change after it was set.
        std::function<engine::nrbf::Value()> toValue;
    };

    // A key added to ObsoleteKeys or ObsoletePreferenceKeys must not be one still in use above, or
    // its value would be lost at each start.
    void RemoveObsoleteEntries();
    // T follows from the fallback, so the literal decides the type read: 0 asks for an int, false
    // for a bool. Text needs a std::string, as a bare literal would make T a const char*.
    template <class T>
    T GetPlain(const char* key, T fallback);
    engine::DateTime GetDate(const char* key);
    void SetDate(const char* key, engine::DateTime date);
    // The type has to be written at the call, and must be the one the key is set with: typed_
    // holds a shared_ptr<void>, so the compiler would not catch a wrong T.
    template <class T>
    std::shared_ptr<T> GetRecord(const char* key);
    // T is deduced from the pointer. This is the last point where the type is known before typed_
    // erases it, so toValue has to be made here.
    template <class T>
    void SetRecord(const char* key, std::shared_ptr<T> object);
    template <class T>
    std::shared_ptr<T> GetOrMakeRecord(const char* key);
    // An empty optional means that there was no usable value, which the caller can tell apart from
    // a stored empty list and replace by its own default.
    template <class T>
    std::optional<T> GetConverted(const char* key);
    template <class T>
    void SetConverted(const char* key, const T& value);
    // Brings the table up to date with the kept records. Without this step a write would hold each
    // record as it was when last set.
    void FlushTypedObjects();
    // Returns a reference, so callers need no null check: it is platform_.dataService if given,
    // else the store of Services.
    IDataService& DataStore();

    Platform platform_;
    // One entry per record key. The transparent std::less<> lets find take the const char* keys
    // above without first building a std::string.
    std::map<std::string, Typed, std::less<>> typed_;
    // A stored value under a known key that cannot be read as its type stays in the file as it was,
    // while the game uses a default in its place, until that default is changed.
    struct KeptAside {
        engine::nrbf::Value raw;
        // Empty until a default has been stored for the key. From then on later values are
        // compared with it: if the default was 0, another 0 leaves the raw value in the file,
        // while 5 replaces it.
        std::optional<engine::nrbf::Value> standIn;  // the default as first stored in its place
    };
    std::map<std::string, KeptAside, std::less<>> keptAside_;
    // Logs an unreadable stored value once per key and keeps it aside.
    void KeepAside(const char* key, const engine::nrbf::Value& raw, const std::string& error);
    // The value to write for key: the kept raw value while the stand-in is unchanged.
    engine::nrbf::Value ValueToWrite(const std::string& key, engine::nrbf::Value current);
};

}  // namespace game
