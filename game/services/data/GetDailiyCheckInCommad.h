#pragma once

#include <memory>
#include <string>

#include "game/services/data/DailyCheckInData.h"
#include "game/services/data/MetaTableCommand.h"

namespace game {

// The seven-day sign-in table. The game reads it from its default
// resource; the request asks the backend for its current copy.
class GetDailiyCheckInCommad : public MetaTableCommand<DailyCheckInData> {
public:
    static constexpr const char* kCommandType = "get_daily_checkin_info";
    static constexpr const char* kResource = "DailyCheckIn";

    // The request: "crm_id" the account's CRM id ("" when none), "is_mobile" 1.
    GetDailiyCheckInCommad(IMetaTableStore& store, const std::string& crmId)
        : MetaTableCommand(kCommandType, store, crmId, &IMetaTableStore::SetDailyCheckInData) {}

    // Reads the resource "DailyCheckIn", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<DailyCheckInData> GetDefaultDailyCheckInData(IMetaTableStore& persister);
};

}  // namespace game
