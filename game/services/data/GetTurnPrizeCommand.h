#pragma once

#include <memory>

#include "game/services/data/WheelPrizeData.h"

namespace game {

class IMetaTableStore;

// The prize-wheel table. The backend request of this table is never sent; only its default reader is used.
class GetTurnPrizeCommand {
public:
    static constexpr const char* kCommandType = "get_turn_prize_info";
    static constexpr const char* kResource = "WheelPrizeData";

    // Reads the resource "WheelPrizeData", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<WheelPrizeData> GetDefaultWheelPrizeData(IMetaTableStore& persister);
};

}  // namespace game
