#pragma once

#include <memory>

#include "game/services/data/MissionData.h"

namespace game {

class IMetaTableStore;

// The daily task and achievement table. The backend request of this table is never sent; only its default
// reader is used.
class GetMissionCommand {
public:
    static constexpr const char* kCommandType = "get_daily_mission_info";
    static constexpr const char* kResource = "MissionInfo";

    // Reads the resource "MissionInfo", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<MissionData> GetDefaultMissionData(IMetaTableStore& persister);
};

}  // namespace game
