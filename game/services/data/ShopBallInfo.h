#pragma once

#include <string>

namespace game {

// One ball skin of the ball shop.
struct ShopBallInfo {
    std::string key;
    std::string spriteName;
    int starCount = 0;
    int cost = 0;
    std::string ballName;
    int size = 0;
    int stepId = 0;
    std::string discountType;
    bool isGet = false;
    std::string extra;

    // The full type name in the save file.
    static constexpr const char* kTypeName = "VellGames.Korvane.Core.Data.ShopBallInfo";

    // Visits every field in declaration order with its name and member pointer.
    template <class V>
    static void Fields(V&& v) {
        v("key", &ShopBallInfo::key);
        v("spriteName", &ShopBallInfo::spriteName);
        v("starCount", &ShopBallInfo::starCount);
        v("cost", &ShopBallInfo::cost);
        v("ballName", &ShopBallInfo::ballName);
        v("size", &ShopBallInfo::size);
        v("stepId", &ShopBallInfo::stepId);
        v("discountType", &ShopBallInfo::discountType);
        v("isGet", &ShopBallInfo::isGet);
        v("extra", &ShopBallInfo::extra);
    }

    bool operator==(const ShopBallInfo&) const = default;
};

}  // namespace game
