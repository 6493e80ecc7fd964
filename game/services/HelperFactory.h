#pragma once

#include <functional>
#include <memory>

namespace game {

class ICrashReportHelper;
class NotificationCenter;
class SessionDataHelper;
class GameStarterHelper;
class EssentialDataHelper;
class IDataPersister;
class IBadWordFilter;
class CrownEventHelper;
class InventoryHelper;
class LeaderboardHelper;

// Makes the instances behind the locator's getters; only the locator calls it.
class HelperFactory {
public:
    static std::unique_ptr<NotificationCenter> GetNotificationCenter();
    static std::unique_ptr<SessionDataHelper> GetSessionDataHelper();
    static std::unique_ptr<EssentialDataHelper> GetEssentialDataHelper();
    static std::unique_ptr<ICrashReportHelper> GetICrashReportHelper();
    // The shell's start-up service is a type of the shell: the shell binds how it is made at start-up,
    // and the services only hold it. Unbound, GetGameStarterHelper throws std::logic_error.
    using GameStarterHelperMaker = std::function<std::shared_ptr<GameStarterHelper>()>;
    static void BindGameStarterHelper(GameStarterHelperMaker make);
    static std::shared_ptr<GameStarterHelper> GetGameStarterHelper();
    static std::unique_ptr<IDataPersister> GetIDataPersisterInstance();
    static std::unique_ptr<IBadWordFilter> GetIBadWordFilterInstance();
    static std::unique_ptr<CrownEventHelper> GetCrownEventHelper();
    // Over the locator's save file, event hub and the framework store.
    static std::unique_ptr<InventoryHelper> GetInventoryHelper();
    static std::unique_ptr<LeaderboardHelper> GetLeaderboardHelper();
};

}  // namespace game
