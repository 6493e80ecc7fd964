#pragma once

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
    static std::unique_ptr<GameStarterHelper> GetGameStarterHelper();
    static std::unique_ptr<IDataPersister> GetIDataPersisterInstance();
    static std::unique_ptr<IBadWordFilter> GetIBadWordFilterInstance();
    static std::unique_ptr<CrownEventHelper> GetCrownEventHelper();
    // Over the locator's save file, event hub and the framework store.
    static std::unique_ptr<InventoryHelper> GetInventoryHelper();
    static std::unique_ptr<LeaderboardHelper> GetLeaderboardHelper();
};

}  // namespace game
