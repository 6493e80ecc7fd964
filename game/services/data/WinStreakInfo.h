#pragma once

#include <string>

#include "game/services/data/RewardInfo.h"
#include "game/services/data/SerialArray.h"

namespace game {

// One box of the win-streak ladder.
struct WinStreakInfo {
    std::string chest_name;
    int streak = 0;
    SerialArray<RewardInfo> rewards;
    std::string extra;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "WinStreakInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("chest_name", &WinStreakInfo::chest_name);
        v("streak", &WinStreakInfo::streak);
        v("rewards", &WinStreakInfo::rewards);
        v("extra", &WinStreakInfo::extra);
    }

    bool operator==(const WinStreakInfo&) const = default;
};

}  // namespace game
