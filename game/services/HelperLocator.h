#pragma once

#include <memory>

namespace game {

class ICrashReportHelper;
class NotificationCenter;
class SessionDataHelper;
class GameStarterHelper;
class EssentialDataHelper;
class ILevelConfigHelper;
class IDataPersister;
class InventoryHelper;
class CrownEventHelper;
class UserAccountHelper;
class IBadWordFilter;
class LeaderboardHelper;
class CoinStoreHelper;

// The one place through which the game reaches its services. Each getter returns the single instance
// of its service, made on first use (a getter called inside another service's constructor makes its
// own service then) and kept until the process ends or the process-wide reset. Main thread only; no
// lock.
// The locator grows with the services: those of the save file, levels, word filter, crown event,
// inventory, leaderboard, account and coin store join it as they are built.
class HelperLocator {
public:
    static NotificationCenter& GetNotificationCenter();
    static ::game::SessionDataHelper& SessionDataHelper();
    // The crash reporter that sends its reports through the plug-in bridge.
    static ICrashReportHelper& GetCrashReportHelper();
    // The shell's start-up service, made by the maker the shell binds (HelperFactory).
    static ::game::GameStarterHelper& GameStarterHelper();
    static ::game::EssentialDataHelper& EssentialDataHelper();
    static ILevelConfigHelper& LevelConfigHelper();
    // The main save file: the first call loads "persist.dat" and starts its save loop.
    static IDataPersister& GetIDataPersister();
    // The inventory over the main save file.
    static ::game::InventoryHelper& InventoryHelper();
    // The backend identity and login.
    static ::game::UserAccountHelper& UserAccountHelper();
    // The nickname filter; Init loads its word lists.
    static IBadWordFilter& GetIBadWordFilter();
    static ::game::LeaderboardHelper& LeaderboardHelper();
    // The coin store's catalogue over the save file and the inventory.
    static ::game::CoinStoreHelper& CoinStoreHelper();
    // The crown event; its Init is never called in this game.
    static ::game::CrownEventHelper& CrownEventHelper();

    // Forgets every service, users before what they use (part of the process-wide reset; a service
    // added above is added here too).
    static void Reset();

private:
    static std::unique_ptr<NotificationCenter> notificationCenter;
    static std::unique_ptr<::game::SessionDataHelper> _sessionDataHelper;
    static std::unique_ptr<ICrashReportHelper> _crashReportHelper;
    // Shared: the shell's type is incomplete here, and the pointer deletes it as its maker said.
    static std::shared_ptr<::game::GameStarterHelper> _gameStarterHelper;
    static std::unique_ptr<::game::EssentialDataHelper> essentialDataHelper;
    static std::unique_ptr<ILevelConfigHelper> levelConfigHelper;
    static std::unique_ptr<IDataPersister> dataPersisterInstance;
    static std::unique_ptr<::game::InventoryHelper> _inventoryHelper;
    static std::unique_ptr<::game::UserAccountHelper> _userAccountHelper;
    static std::unique_ptr<IBadWordFilter> _badWordFilter;
    static std::unique_ptr<::game::LeaderboardHelper> _leaderboardHelper;
    static std::unique_ptr<::game::CoinStoreHelper> _coinStoreHelper;
    static std::unique_ptr<::game::CrownEventHelper> _crownEventHelper;
};

}  // namespace game
