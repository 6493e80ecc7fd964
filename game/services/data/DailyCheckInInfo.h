#pragma once

#include "game/services/data/RewardInfo.h"
#include "game/services/data/SerialArray.h"

namespace game {

// One day of the seven-day sign-in.
struct DailyCheckInInfo {
    int day = 0;
    SerialArray<RewardInfo> rewards;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "DailyCheckInInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("day", &DailyCheckInInfo::day);
        v("rewards", &DailyCheckInInfo::rewards);
    }

    bool operator==(const DailyCheckInInfo&) const = default;
};

}  // namespace game
