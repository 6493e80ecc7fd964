#pragma once

#include <string>

namespace game {

// One slot of the prize wheel.
struct WheelPrizeInfo {
    int id = 0;
    int type = 0;
    int amount = 0;
    int weight = 0;
    std::string extra;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "WheelPrizeInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("id", &WheelPrizeInfo::id);
        v("type", &WheelPrizeInfo::type);
        v("amount", &WheelPrizeInfo::amount);
        v("weight", &WheelPrizeInfo::weight);
        v("extra", &WheelPrizeInfo::extra);
    }

    bool operator==(const WheelPrizeInfo&) const = default;
};

}  // namespace game
