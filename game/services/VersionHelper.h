#pragma once

#include <string>

namespace game {

// The shell's version service: the latest and minimum client versions the backend reported. Each text
// stays empty until the "get_client_versions" reply writes it; the shell's update checks read them.
// The rules are defined by the shell.
class VersionHelper {
public:
    // The last level of the level road these rules know.
    static constexpr int kLastKnownLevel = 2750;

    // True when the server's dotted version is greater; false when either is empty or does not parse
    // (reported).
    static bool IsServerVersionNewer(const std::string& currentVersionStr,
                                     const std::string& serverVersionStr);
    static bool ShouldUpdate();
    static bool IsUpdateSuggestedForAllUsers();
    static bool ShouldForceUpdate();
    static bool IsForceUpdateRequired(const std::string& minumumVersionAsText,
                                      const std::string& ourVersionAsText);
    // Sends the player to the store page of the app (a setting of the build).
    static void UpdateAction();
    // The end-of-level batch asks for the versions after the last known level of the default road.
    static bool ShouldAskForVersion(int levelType, int levelNo);

    static inline std::string LatestIOSVersion;
    static inline std::string LatestAndroidVersion;
    static inline std::string LatestAmazonVersion;
    static inline std::string LatestIOSLevel;
    static inline std::string LatestAndroidLevel;
    static inline std::string LatestAmazonLevel;
    static inline std::string LatestAndroidForcedMinLevel;
    static inline std::string LatestAmazonForcedMinLevel;
    static inline std::string LatestIOSForcedMinLevel;
    static inline std::string LatestAndroidSuggestedMinLevel;
    static inline std::string LatestIOSSuggestedMinLevel;
    static inline std::string LatestAmazonSuggestedMinLevel;
};

}  // namespace game
