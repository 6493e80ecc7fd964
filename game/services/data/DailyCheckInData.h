#pragma once

#include <vector>

#include "game/services/data/DailyCheckInInfo.h"

namespace game {

// The seven-day sign-in table.
struct DailyCheckInData {
    std::vector<DailyCheckInInfo> daily_prize_data;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "DailyCheckInData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("daily_prize_data", &DailyCheckInData::daily_prize_data);
    }

    bool operator==(const DailyCheckInData&) const = default;
};

}  // namespace game
