#pragma once

#include <memory>

#include "game/services/data/GoldPassData.h"

namespace game {

class IMetaTableStore;

// The gold-pass table (the reader keeps its older name). The backend request of this table is never sent;
// only its default reader is used.
class GetGoldPassCommand {
public:
    static constexpr const char* kCommandType = "get_gold_pass_info";
    static constexpr const char* kResource = "GoldPasss";

    // Reads the resource "GoldPasss", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<GoldPassData> GetDefaultWinStreakData(IMetaTableStore& persister);
};

}  // namespace game
