#pragma once

#include <vector>

#include "game/services/data/WinStreakInfo.h"

namespace game {

// The win-streak table.
struct WinStreakData {
    int total_streak = 0;
    std::vector<WinStreakInfo> Win_streak;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "WinStreakData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("total_streak", &WinStreakData::total_streak);
        v("Win_streak", &WinStreakData::Win_streak);
    }

    bool operator==(const WinStreakData&) const = default;
};

}  // namespace game
