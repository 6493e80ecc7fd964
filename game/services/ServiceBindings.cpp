/*
 * Connects callers to the services they need through function hooks, so a caller can ask for an
 * account, a flag or a command without knowing who provides it. Install sets these hooks, and
 * those that need a service look it up at the moment of the call. BindSaveFileUsers comes second:
 * it hands one shared persister to the services that work on player data, then starts lives and
 * the clock. Uninstall empties the hooks again and takes back the reward helper's pointers.
 */
#include "game/services/ServiceBindings.h"

#include "game/framework/Constants.h"
#include "game/framework/animation/ObjectRecycling.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/net/BackendAccount.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/commands/GetGlobalLeaderboardCommand.h"
#include "game/services/commands/MobileInitCommand.h"
#include "game/services/commands/SetNicknameCommand.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/levelplay/LevelPlayServices.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/pool/GenericObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"

namespace game {

void ServiceBindings::Install() {
    // Stored records must be readable before the framework store loads.
    DataPersisterTypes::Binder();
    // The lambda asks the locator when it is called; passing the helper itself would fetch it
    // during Install.
    CrashReports::Bind([] { return &HelperLocator::GetCrashReportHelper(); });
    BackendAccount::Bind([]() -> IBackendAccount* { return &HelperLocator::UserAccountHelper(); });
    // A factory and not a ready command: each call makes a new object, owned by whoever called.
    BackendCaller::MobileInitFactory = [] { return std::make_unique<MobileInitCommand>(); };
    UserAccountHelper::SetNicknameFactory = [](const std::string& nickname, const std::string& avatar,
                                               bool isChange) -> std::unique_ptr<Command> {
        return std::make_unique<SetNicknameCommand>(nickname, avatar, isChange);
    };
    LeaderboardHelper::RequestFactory = []() -> std::unique_ptr<Command> {
        return std::make_unique<GetGlobalLeaderboardCommand>();
    };
    TimeHelper::BindLoggedIn([] { return HelperLocator::UserAccountHelper().IsSornLoggedIn(); });
    // Reads the flag on every call, so a change later in the run is seen without binding again.
    FirstSaveGate::Bind([] { return HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled; });
    Constants::BindPassVip([] { return HelperLocator::GetIDataPersister().GetPassVIP(); });
    UserLevelDataHelper::BindEpisodeCompleted(
        [] { HelperLocator::GetNotificationCenter().TriggerEpisodeCompleted(); });
    VellGameSDK::BindRewardDebug([] { return GameConstants::IsDebug; });
    // Gives 0 while no CountDown instance exists; the stored VIP value is not read in that case.
    VellGameSDK::BindVipTimeRemaining([]() -> double {
        const CountDown* countDown = CountDown::Instance();
        return countDown ? countDown->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP()) : 0;
    });
    ObjectRecycling::Bind([](engine::GameObject* object) { GenericObjectPool::Recycle(object); });
}

void ServiceBindings::BindSaveFileUsers() {
    // The binds below receive this same object by address or reference, so they share one save
    // file, and it has to outlive their use of it.
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    TimeHelper::BindDataPersister(&persister);
    // The server-time request waits for a login.
    TimeHelper::BindLoggedIn([] { return HelperLocator::UserAccountHelper().IsSornLoggedIn(); });
    LivesHelper::Bind(&HelperLocator::InventoryHelper(), &persister);
    RewardGrantHelper::Bind(&HelperLocator::InventoryHelper(), &persister);
    // The id is asked for at each use, so one assigned by a later registration is seen. It is
    // widened to 64 bits here.
    HelperLocator::InventoryHelper().SetUserIdSource(
        [] { return static_cast<std::int64_t>(HelperLocator::UserAccountHelper().GetUserId()); });
    LevelPlayServices::BindDefaults(persister);
    UserLevelDataHelper::BindDataPersister(&persister);
    // The two Init calls stay behind the binds, so that they find the persister, the inventory and
    // the login check in place.
    LivesHelper::Init();
    TimeHelper::Init();
}

void ServiceBindings::Uninstall() {
    CrashReports::Bind(nullptr);
    BackendAccount::Bind(nullptr);
    BackendCaller::MobileInitFactory = nullptr;
    UserAccountHelper::SetNicknameFactory = nullptr;
    LeaderboardHelper::RequestFactory = nullptr;
    TimeHelper::BindLoggedIn(nullptr);
    FirstSaveGate::Bind(nullptr);
    Constants::BindPassVip(nullptr);
    UserLevelDataHelper::BindEpisodeCompleted(nullptr);
    VellGameSDK::BindRewardDebug(nullptr);
    VellGameSDK::BindVipTimeRemaining(nullptr);
    // Install sets no such hook; clearing it here keeps one set elsewhere from lasting past the
    // run.
    VellGameSDK::BindUnclaimedPurchase(nullptr);
    ObjectRecycling::Bind(nullptr);
    RewardGrantHelper::Bind(nullptr, nullptr);
}

}  // namespace game
