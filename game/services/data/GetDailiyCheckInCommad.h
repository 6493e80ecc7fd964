#pragma once

#include <memory>

#include "game/services/data/DailyCheckInData.h"

namespace game {

class IMetaTableStore;

// The seven-day sign-in table. The backend request of this table is never sent; only its default reader is
// used.
class GetDailiyCheckInCommad {
public:
    static constexpr const char* kCommandType = "get_daily_checkin_info";
    static constexpr const char* kResource = "DailyCheckIn";

    // Reads the resource "DailyCheckIn", stores the table through the save accessors and returns it; null
    // (and nothing stored) when the resource is missing or broken.
    static std::shared_ptr<DailyCheckInData> GetDefaultDailyCheckInData(IMetaTableStore& persister);
};

}  // namespace game
