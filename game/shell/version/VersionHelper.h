#pragma once

#include <string>

#include "game/services/ClientVersions.h"

namespace game {

// The shell's version service: the update rules over the latest and minimum client versions the
// backend reported (the texts, which the service layer writes, are ClientVersions').
class VersionHelper : public ClientVersions {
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
};

}  // namespace game
