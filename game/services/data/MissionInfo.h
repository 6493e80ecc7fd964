#pragma once

#include <string>

#include "game/services/data/RewardInfo.h"
#include "game/services/data/SerialArray.h"

namespace game {

// One daily task or achievement, with its tiers of counts and rewards.
struct MissionInfo {
    std::string category;
    std::string desc;
    SerialArray<int> count;
    SerialArray<RewardInfo> rewards;
    int unlockLevel = 0;
    int stepId = 0;
    std::string extra;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "VellGames.Korvane.Core.Data.MissionInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("category", &MissionInfo::category);
        v("desc", &MissionInfo::desc);
        v("count", &MissionInfo::count);
        v("rewards", &MissionInfo::rewards);
        v("unlockLevel", &MissionInfo::unlockLevel);
        v("stepId", &MissionInfo::stepId);
        v("extra", &MissionInfo::extra);
    }

    bool operator==(const MissionInfo&) const = default;
};

}  // namespace game
