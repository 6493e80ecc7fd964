/*
 * Compares the stored version text with the app's own and brings the local store up to date when
 * they differ. An equal version returns at once and writes nothing. A missing one counts as a new
 * install and skips the update jobs; a different one runs them first. Both then go through
 * TriggerVersionUpdate, which stores the new version and decides whether the start may go on.
 */
#include "game/shell/version/VersionUpdater.h"

#include <charconv>
#include <stdexcept>

#include "game/framework/Constants.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/version/VersionHelper.h"

namespace game {

namespace {

int ParseVersion(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument("the version \"" + text + "\" is not a number");
    }
    return value;
}

}  // namespace

bool VersionUpdater::CheckVersion() {
    return CheckVersion(Services::GetDataService());
}

bool VersionUpdater::CheckVersion(IDataService& store) {
    const std::string& current = Constants::Version;
    const engine::nrbf::Value stored = store.GetValue(DataStoreKey::Version);
    const std::string* storedText = stored.AsString();
    // A stored value that is not a string counts as missing too.
    if (!storedText || storedText->empty()) {
        return TriggerVersionUpdate(store, "new install");
    }
    if (*storedText == current) {
        return true;
    }
    const std::string oldVersion = *storedText;
    // The jobs need the old version, so they run before it is overwritten. The test above is for
    // inequality, so a move to a lower version runs them as well.
    AppVersionUpdateJobs(oldVersion);
    return TriggerVersionUpdate(store, oldVersion);
}

bool VersionUpdater::TriggerVersionUpdate(IDataService& store, const std::string& oldVersion) {
    LogManager::Debug(LogTags::INIT, "Updating from:{0} to:{1}", oldVersion, Constants::Version);
    store.Remove(DataStoreKey::CoinsData);
    store.Remove(DataStoreKey::EGO_TEST);
    store.SetValue(DataStoreKey::Version, engine::nrbf::Value(Constants::Version));
    const engine::nrbf::Value devMode = store.GetValue(DataStoreKey::DevMode);
    // There are three cases: true wipes the data and stops the start, false is left as it is, and
    // a missing or non-boolean value is set to false.
    if (const bool* dev = devMode.AsBoolean()) {
        if (*dev) {
            LogManager::Debug(LogTags::INIT, "Trying to install {0} on {1}", GetNameEnv(false),
                              GetNameEnv(true));
            DataService::RemoveAllAndPreventSave();
            HelperLocator::EssentialDataHelper().RemoveAllData();
            // Returns ahead of the Save below, so nothing is written back after the wipe.
            return false;
        }
    } else {
        store.SetValue(DataStoreKey::DevMode, engine::nrbf::Value(false));
    }
    store.Save();
    return true;
}

void VersionUpdater::AppVersionUpdateJobs(const std::string& oldVersion) {
    try {
        // Both versions are parsed before the first job, so a dotted or otherwise non-numeric one
        // skips both jobs.
        const int oldVer = ParseVersion(oldVersion);
        const int newVer = ParseVersion(Constants::Version);
        CheckAndroidSdkMockLogin(oldVer, newVer);
        RemoveCoreLevelTryCounts();
    } catch (const std::exception& e) {
        // The update itself still completes; only the jobs are skipped.
        CrashReports::Record("AppVersionUpdateJobs", "", e.what());
    }
}

void VersionUpdater::CheckAndroidSdkMockLogin(int oldVer, int newVer) {
    // True only when the update crosses the mark: 3780 to 3790 does, while 3790 to 3800 and 3700
    // to 3780 do not.
    if (oldVer < kMockLoginVersion && newVer >= kMockLoginVersion) {
        HelperLocator::SessionDataHelper().ShouldTryFacebookMockLogin = true;
        LogManager::Debug(LogTags::FACEBOOK,
                          "[MockLogin] Will try mock login to facebook since user updated from an old sdk");
    }
}

void VersionUpdater::RemoveCoreLevelTryCounts() {
    // Try counts are kept up to the highest level reached and dropped above it: with 2748 reached,
    // those of 2749 and 2750 go. At 2750 or higher there is nothing to drop.
    const int highest = UserLevelDataHelper::GetMaxReachedCoreLevel();
    if (highest >= VersionHelper::kLastKnownLevel) {
        return;
    }
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto counts = persister.GetUserLevelTryCountData();
    if (!counts) {
        return;
    }
    bool removed = false;
    for (int level = highest + 1; level <= VersionHelper::kLastKnownLevel; ++level) {
        // The call stands left of the ||, or the first success would short-circuit it and leave
        // the later levels' counts in place.
        removed = counts->RemoveTryCountForLevel(level) || removed;
    }
    // Without a removal the stored data is not written again.
    if (removed) {
        persister.SetUserLevelTryCountData(counts, true);
        LogManager::Debug(LogTags::LEVEL,
                          "VersionUpdater > Reset core level try counts above current level!");
    }
}

}  // namespace game
