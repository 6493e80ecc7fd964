#pragma once

#include <string>

namespace game {

class IDataService;

// The start-up's version step: compares the app's version with the one stored at the last start, runs
// the per-update jobs when it changed, and wipes the local data when a production build finds data of
// a developer build.
class VersionUpdater {
public:
    // Updating from below this version asks for the mock login to Facebook once.
    static constexpr int kMockLoginVersion = 3790;

    // True when the start may go on; false after the wipe of a developer build's data.
    static bool CheckVersion();
    static bool CheckVersion(IDataService& store);
    static bool TriggerVersionUpdate(IDataService& store, const std::string& oldVersion);
    static void AppVersionUpdateJobs(const std::string& oldVersion);
    static void CheckAndroidSdkMockLogin(int oldVer, int newVer);
    static void RemoveCoreLevelTryCounts();
    static std::string GetNameEnv(bool isDev) { return isDev ? "dev" : "prod"; }
};

}  // namespace game
