#pragma once

#include <vector>

#include "game/services/data/MissionInfo.h"

namespace game {

// The mission table: daily tasks and achievements.
struct MissionData {
    std::vector<MissionInfo> DailyMissionInfoList;
    std::vector<MissionInfo> AchievementMissionInfoList;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "VellGames.Korvane.Core.Data.MissionData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("DailyMissionInfoList", &MissionData::DailyMissionInfoList);
        v("AchievementMissionInfoList", &MissionData::AchievementMissionInfoList);
    }

    bool operator==(const MissionData&) const = default;
};

}  // namespace game
