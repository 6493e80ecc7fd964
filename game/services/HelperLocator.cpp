/*
 * Holds the services in static pointers and makes each one the first time its getter is called.
 * The getters go through Lazy, which runs a maker, usually one from HelperFactory, and returns a
 * reference to the stored object. Makers may call other getters, so asking for one service can
 * build a chain: the coin store brings in the save file, the inventory and the event hub. Reset
 * empties the pointers in an order that respects those links, and a getter called afterwards
 * builds a new instance. References taken before a reset must therefore not be used after it.
 */
#include "game/services/HelperLocator.h"

#include "engine/core/StaticReset.h"
#include "game/framework/crash/ICrashReportHelper.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/HelperFactory.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/BadWordFilter.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/data/LevelConfigHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/CrownEventHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/store/CoinStoreHelper.h"

namespace game {

// These pointers start as null before dynamic initialisation runs, so a getter may be called from
// another static initialiser. If the process ends without a Reset, they are destroyed in reverse
// order of definition: the event hub goes last, after the crash reporter whose destructor uses it.
std::unique_ptr<NotificationCenter> HelperLocator::notificationCenter;
std::unique_ptr<SessionDataHelper> HelperLocator::_sessionDataHelper;
std::unique_ptr<ICrashReportHelper> HelperLocator::_crashReportHelper;
std::shared_ptr<GameStarterHelper> HelperLocator::_gameStarterHelper;
std::unique_ptr<EssentialDataHelper> HelperLocator::essentialDataHelper;
std::unique_ptr<ILevelConfigHelper> HelperLocator::levelConfigHelper;
std::unique_ptr<IDataPersister> HelperLocator::dataPersisterInstance;
std::unique_ptr<InventoryHelper> HelperLocator::_inventoryHelper;
std::unique_ptr<UserAccountHelper> HelperLocator::_userAccountHelper;
std::unique_ptr<IBadWordFilter> HelperLocator::_badWordFilter;
std::unique_ptr<LeaderboardHelper> HelperLocator::_leaderboardHelper;
std::unique_ptr<CoinStoreHelper> HelperLocator::_coinStoreHelper;
std::unique_ptr<CrownEventHelper> HelperLocator::_crownEventHelper;

namespace {
// Made before being stored, so a service whose constructor reaches the locator finds its own service
// made then, not a half-built one.
template <typename Pointer, typename Make>
auto& Lazy(Pointer& field, Make make) {
    // If the maker throws, the field stays empty and the next call tries again; the start-up
    // service relies on this when it is asked for before its maker is bound.
    if (!field) {
        auto made = make();
        // The maker may have filled the field through a nested call to the same getter. The nested
        // object is then kept, because references to it may already be in use, and the one made
        // here is destroyed at the end of the block.
        if (!field) {
            field = std::move(made);
        }
    }
    return *field;
}
}  // namespace

NotificationCenter& HelperLocator::GetNotificationCenter() {
    return Lazy(notificationCenter, HelperFactory::GetNotificationCenter);
}

SessionDataHelper& HelperLocator::SessionDataHelper() {
    return Lazy(_sessionDataHelper, HelperFactory::GetSessionDataHelper);
}

ICrashReportHelper& HelperLocator::GetCrashReportHelper() {
    return Lazy(_crashReportHelper, HelperFactory::GetICrashReportHelper);
}

GameStarterHelper& HelperLocator::GameStarterHelper() {
    return Lazy(_gameStarterHelper, HelperFactory::GetGameStarterHelper);
}

EssentialDataHelper& HelperLocator::EssentialDataHelper() {
    return Lazy(essentialDataHelper, HelperFactory::GetEssentialDataHelper);
}

ILevelConfigHelper& HelperLocator::LevelConfigHelper() {
    return Lazy(levelConfigHelper, [] {
        // Inside this class the plain name means the getter, so the type needs the ::game::
        // prefix; the account and coin store getters do the same.
        return std::unique_ptr<ILevelConfigHelper>(std::make_unique<::game::LevelConfigHelper>());
    });
}

IDataPersister& HelperLocator::GetIDataPersister() {
    return Lazy(dataPersisterInstance, HelperFactory::GetIDataPersisterInstance);
}

InventoryHelper& HelperLocator::InventoryHelper() {
    return Lazy(_inventoryHelper, HelperFactory::GetInventoryHelper);
}

UserAccountHelper& HelperLocator::UserAccountHelper() {
    return Lazy(_userAccountHelper, [] { return std::make_unique<::game::UserAccountHelper>(); });
}

IBadWordFilter& HelperLocator::GetIBadWordFilter() {
    return Lazy(_badWordFilter, HelperFactory::GetIBadWordFilterInstance);
}

LeaderboardHelper& HelperLocator::LeaderboardHelper() {
    return Lazy(_leaderboardHelper, HelperFactory::GetLeaderboardHelper);
}

CoinStoreHelper& HelperLocator::CoinStoreHelper() {
    return Lazy(_coinStoreHelper, [] {
        // The store is built over three other services, which are made here if needed. That is why
        // Reset releases the store before all three.
        return std::make_unique<::game::CoinStoreHelper>(GetIDataPersister(), InventoryHelper(),
                                                         GetNotificationCenter());
    });
}

CrownEventHelper& HelperLocator::CrownEventHelper() {
    return Lazy(_crownEventHelper, HelperFactory::GetCrownEventHelper);
}

// Users go before what they use: the coin store before the inventory, and both before the save
// file and the event hub. A new service belongs above the ones it depends on.
void HelperLocator::Reset() {
    _crownEventHelper.reset();
    _coinStoreHelper.reset();
    _leaderboardHelper.reset();
    _badWordFilter.reset();
    _userAccountHelper.reset();
    _inventoryHelper.reset();
    dataPersisterInstance.reset();
    levelConfigHelper.reset();
    essentialDataHelper.reset();
    _gameStarterHelper.reset();
    _sessionDataHelper.reset();
    // Must come before the hub. The reporter's destructor unsubscribes through
    // GetNotificationCenter, which would make a new hub if the old one were already gone.
    _crashReportHelper.reset();
    notificationCenter.reset();
}

namespace {
// Initialising this constant registers Reset with the process-wide reset; the value itself is not
// read here.
const bool registered =
    engine::StaticReset::Register(ResetLayer::Services, "HelperLocator", [] { HelperLocator::Reset(); });
}  // namespace

}  // namespace game
