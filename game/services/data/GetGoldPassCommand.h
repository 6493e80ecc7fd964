#pragma once

#include <memory>
#include <string>

#include "game/services/data/GoldPassData.h"
#include "game/services/data/MetaTableCommand.h"

namespace game {

// The gold-pass table (the reader keeps its older name). The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetGoldPassCommand : public MetaTableCommand<GoldPassData> {
public:
    static constexpr const char* kCommandType = "get_gold_pass_info";
    static constexpr const char* kResource = "GoldPasss";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetGoldPassCommand(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetGoldPassData) {}

    // Reads the resource "GoldPasss", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<GoldPassData> GetDefaultWinStreakData(IMetaTableStore& persister);
};

}  // namespace game
