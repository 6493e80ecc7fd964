#pragma once

#include <vector>

#include "game/services/data/ShopBallInfo.h"

namespace game {

// The ball-skin catalogue.
struct ShopBallData {
    std::vector<ShopBallInfo> ShopBallInfoList;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "VellGames.Korvane.Core.Data.ShopBallData";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("ShopBallInfoList", &ShopBallData::ShopBallInfoList);
    }

    bool operator==(const ShopBallData&) const = default;
};

}  // namespace game
