#pragma once

#include <string>

#include "game/services/data/RewardInfo.h"
#include "game/services/data/SerialArray.h"

namespace game {

// One step of a gold-pass track.
struct GoldPassInfo {
    int id = 0;
    int cost = 0;
    SerialArray<RewardInfo> rewards;
    std::string extra;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "GoldPassInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("id", &GoldPassInfo::id);
        v("cost", &GoldPassInfo::cost);
        v("rewards", &GoldPassInfo::rewards);
        v("extra", &GoldPassInfo::extra);
    }

    bool operator==(const GoldPassInfo&) const = default;
};

}  // namespace game
