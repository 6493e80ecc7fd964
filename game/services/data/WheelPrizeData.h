#pragma once

#include <vector>

#include "game/services/data/WheelPrizeInfo.h"

namespace game {

// The prize-wheel table.
struct WheelPrizeData {
    std::vector<WheelPrizeInfo> wheel_prize_data;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "WheelPrizeData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("wheel_prize_data", &WheelPrizeData::wheel_prize_data);
    }

    bool operator==(const WheelPrizeData&) const = default;
};

}  // namespace game
