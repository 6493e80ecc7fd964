/*
 * Builds the one table that links C++ records and enums to the type names written in save files.
 * Bind reads a record's own kTypeName and Fields, so a record type describes itself and needs one
 * line here. Binder starts from the registry of StoredTypes, adds the enums and records of the
 * save file and of the gift events, and hands out the finished result by const reference, so that
 * callers cannot bind more.
 */
#include "game/services/persistence/DataPersisterTypes.h"

#include "game/framework/datastore/StoredTypes.h"
#include "game/services/data/DailyCheckInData.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/MissionData.h"
#include "game/services/data/ShopBallData.h"
#include "game/services/data/WheelPrizeData.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/persistence/BackendIntegrationData.h"
#include "game/services/persistence/ClaimCoinInfo.h"
#include "game/services/persistence/CoinStorePersistData.h"
#include "game/services/persistence/EventCoinInfo.h"
#include "game/services/persistence/GiftEventsData.h"
#include "game/services/persistence/LeaderboardRowData.h"
#include "game/services/persistence/LifeServerTimeData.h"
#include "game/services/persistence/NameData.h"
#include "game/services/persistence/PackageInfo.h"
#include "game/services/persistence/PriceData.h"
#include "game/services/persistence/SaleScreenBundle.h"
#include "game/services/persistence/SaleScreenBundleItem.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/UserLevelData.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/persistence/UserLocationData.h"
#include "game/services/persistence/UserUnlimitedLivesData.h"

namespace game {
namespace {

// Tells whether a record marks itself as a value type. A record without kValueType counts as
// false, so GiftChestEvent, which has none, gives the same answer as EventCoinInfo, which sets it
// to false.
template <class T>
constexpr bool IsValueRecord() {
    // The member is looked for at compile time and the branch not taken is dropped; with a plain
    // if, T::kValueType would have to exist in each record.
    if constexpr (requires { T::kValueType; }) {
        return T::kValueType;
    } else {
        return false;
    }
}

template <class T>
void Bind(engine::nrbf::Binder& binder) {
    auto builder = binder.BindRecord<T>(T::kTypeName, StoredTypes::kLibrary, IsValueRecord<T>());
    // Fields calls the lambda once per name and member pointer. The pointers differ in type, for
    // example to an int or a std::string member, hence the auto parameter.
    T::Fields([&](const char* name, auto member) { builder.Field(name, member); });
    builder.Done();
}

}  // namespace

const engine::nrbf::Binder& DataPersisterTypes::Binder() {
    // The lambda runs on the first call and later calls return the same object, so a reference to
    // it may be kept.
    static const engine::nrbf::Binder binder = [] {
        engine::nrbf::Binder b(StoredTypes::Registry());
        b.BindEnum<InventoryItemType>(kInventoryItemTypeName, StoredTypes::kLibrary);
        b.BindEnum<State>(kStateTypeName, StoredTypes::kLibrary);
        // Nested records first.
        Bind<RewardInfo>(b);
        Bind<DailyCheckInInfo>(b);
        Bind<DailyCheckInData>(b);
        Bind<GoldPassInfo>(b);
        Bind<GoldPassData>(b);
        Bind<WheelPrizeInfo>(b);
        Bind<WheelPrizeData>(b);
        Bind<WinStreakInfo>(b);
        Bind<WinStreakData>(b);
        Bind<MissionInfo>(b);
        Bind<MissionData>(b);
        Bind<ShopBallInfo>(b);
        Bind<ShopBallData>(b);
        Bind<SaveData>(b);
        Bind<UserLevelData>(b);
        Bind<UserLevelTryCountData>(b);
        Bind<NameData>(b);
        Bind<UserLocationData>(b);
        Bind<BackendIntegrationData>(b);
        Bind<LeaderboardRowData>(b);
        Bind<LifeServerTimeData>(b);
        Bind<PackageInfo>(b);
        Bind<ClaimCoinInfo>(b);
        Bind<PriceData>(b);
        Bind<UserUnlimitedLivesData>(b);
        Bind<EventCoinInfo>(b);
        Bind<CoinStorePersistData>(b);
        Bind<SaleScreenBundleItem>(b);
        Bind<SaleScreenBundle>(b);
        // The gift events of the framework store, inner records first.
        b.BindEnum<GiftEventType>(kGiftEventTypeName, StoredTypes::kLibrary);
        b.BindEnum<LevelDifficultyType>(kLevelDifficultyTypeName, StoredTypes::kLibrary);
        b.BindEnum<LevelParentType>(kLevelParentTypeName, StoredTypes::kLibrary);
        Bind<GiftData>(b);
        Bind<GiftChestEvent>(b);
        Bind<GiftMapEvent>(b);
        Bind<TreasureLevelData>(b);
        Bind<GiftTreasureEvent>(b);
        Bind<GiftTreeHouseSelectedLevel>(b);
        Bind<GiftTreeHouseEvent>(b);
        Bind<CrownRewardData>(b);
        Bind<CrownEvent>(b);
        // Has to follow the chest, map, treasure, tree house and crown records, since its fields
        // hold them.
        Bind<GiftEvent>(b);
        Bind<GiftEventsData>(b);
        return b;
    }();
    return binder;
}

}  // namespace game
