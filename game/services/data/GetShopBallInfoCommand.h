#pragma once

#include <memory>
#include <string>

#include "game/services/data/MetaTableCommand.h"
#include "game/services/data/ShopBallData.h"

namespace game {

// The ball-skin catalogue. The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetShopBallInfoCommand : public MetaTableCommand<ShopBallData> {
public:
    static constexpr const char* kCommandType = "get_shop_ball_info";
    static constexpr const char* kResource = "ShopBallInfo";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetShopBallInfoCommand(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetShopBallData) {}

    // Reads the resource "ShopBallInfo", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<ShopBallData> GetDefaultShopBallData(IMetaTableStore& persister);
};

}  // namespace game
