#pragma once

#include <memory>

#include "game/services/data/ShopBallData.h"

namespace game {

class IMetaTableStore;

// The ball-skin catalogue. The backend request of this table is never sent; only its default reader is used.
class GetShopBallInfoCommand {
public:
    static constexpr const char* kCommandType = "get_shop_ball_info";
    static constexpr const char* kResource = "ShopBallInfo";

    // Reads the resource "ShopBallInfo", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<ShopBallData> GetDefaultShopBallData(IMetaTableStore& persister);
};

}  // namespace game
