#pragma once

#include <memory>
#include <string>

#include "game/services/data/MetaTableCommand.h"
#include "game/services/data/WheelPrizeData.h"

namespace game {

// The prize-wheel table. The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetTurnPrizeCommand : public MetaTableCommand<WheelPrizeData> {
public:
    static constexpr const char* kCommandType = "get_turn_prize_info";
    static constexpr const char* kResource = "WheelPrizeData";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetTurnPrizeCommand(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetWheelPrizeData) {}

    // Reads the resource "WheelPrizeData", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<WheelPrizeData> GetDefaultWheelPrizeData(IMetaTableStore& persister);
};

}  // namespace game
