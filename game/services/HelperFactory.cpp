/*
 * Builds the service objects that HelperLocator stores, and passes ownership to the caller.
 * Nothing is cached here: a second call to a make_unique function gives a second object, and
 * keeping a single one is the locator's task. Some services are wired to others by calling back
 * into the locator, which makes those on demand. The start-up service is the exception, since it
 * comes from a maker that must be bound before the first request for it.
 */
#include "game/services/HelperFactory.h"

#include <stdexcept>
#include <utility>

#include "engine/core/StaticReset.h"

#include "game/framework/datastore/Services.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/services/CrashReportHelper.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/BadWordFilter.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/CrownEventHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/leaderboard/LeaderboardHelper.h"
#include "game/services/persistence/DataPersister.h"

namespace game {

std::unique_ptr<NotificationCenter> HelperFactory::GetNotificationCenter() {
    return std::make_unique<NotificationCenter>();
}

std::unique_ptr<SessionDataHelper> HelperFactory::GetSessionDataHelper() {
    return std::make_unique<SessionDataHelper>();
}

std::unique_ptr<EssentialDataHelper> HelperFactory::GetEssentialDataHelper() {
    return std::make_unique<EssentialDataHelper>();
}

std::unique_ptr<ICrashReportHelper> HelperFactory::GetICrashReportHelper() {
    // The user keys come from the backend account, never the token.
    return std::make_unique<CrashReportHelper>([] {
        const auto& account = HelperLocator::UserAccountHelper();
        return CrashReportHelper::UserKeys{account.GetCrmId(), account.GetUserId()};
    });
}

namespace {
HelperFactory::GameStarterHelperMaker makeGameStarterHelper;
// The constant exists for its initialiser, which registers the reset during static initialisation.
// After a reset the maker is empty, so GetGameStarterHelper throws until a maker is bound again.
const bool registered = engine::StaticReset::Register(ResetLayer::Services, "HelperFactory",
                                                      [] { makeGameStarterHelper = nullptr; });
}  // namespace

// A later binding replaces the earlier one, but a service the locator already holds stays as it
// was made.
void HelperFactory::BindGameStarterHelper(GameStarterHelperMaker make) {
    makeGameStarterHelper = std::move(make);
}

std::shared_ptr<GameStarterHelper> HelperFactory::GetGameStarterHelper() {
    // Calling an empty std::function would throw std::bad_function_call; this check gives an error
    // that names the missing step instead.
    if (!makeGameStarterHelper) {
        throw std::logic_error(
            "HelperFactory > The shell's start-up service is not bound (GameStarterHelper::Bind)");
    }
    return makeGameStarterHelper();
}

std::unique_ptr<IDataPersister> HelperFactory::GetIDataPersisterInstance() {
    return std::make_unique<DataPersister>(
        DataPersister::Platform{StoredPrefs::Preferences(), StoredPrefs::SecretStorage(), nullptr});
}

std::unique_ptr<IBadWordFilter> HelperFactory::GetIBadWordFilterInstance() {
    return std::make_unique<BadWordFilter>();
}

std::unique_ptr<CrownEventHelper> HelperFactory::GetCrownEventHelper() {
    return std::make_unique<CrownEventHelper>();
}

std::unique_ptr<InventoryHelper> HelperFactory::GetInventoryHelper() {
    // The getters make the save file and the event hub if they do not exist yet. C++ does not fix
    // the order in which these arguments are evaluated, so none of them may count on another
    // having been made first.
    return std::make_unique<InventoryHelper>(HelperLocator::GetIDataPersister(),
                                             HelperLocator::GetNotificationCenter(),
                                             Services::GetDataService());
}

std::unique_ptr<LeaderboardHelper> HelperFactory::GetLeaderboardHelper() {
    return std::make_unique<LeaderboardHelper>();
}

}  // namespace game
