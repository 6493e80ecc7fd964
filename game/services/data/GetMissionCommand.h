#pragma once

#include <memory>
#include <string>

#include "game/services/data/MetaTableCommand.h"
#include "game/services/data/MissionData.h"

namespace game {

// The daily task and achievement table. The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetMissionCommand : public MetaTableCommand<MissionData> {
public:
    static constexpr const char* kCommandType = "get_daily_mission_info";
    static constexpr const char* kResource = "MissionInfo";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetMissionCommand(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetMissionData) {}

    // Reads the resource "MissionInfo", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<MissionData> GetDefaultMissionData(IMetaTableStore& persister);
};

}  // namespace game
