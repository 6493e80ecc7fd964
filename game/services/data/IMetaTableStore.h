#pragma once

#include <memory>

#include "game/services/data/DailyCheckInData.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/data/MissionData.h"
#include "game/services/data/ShopBallData.h"
#include "game/services/data/WheelPrizeData.h"
#include "game/services/data/WinStreakData.h"

namespace game {

// Where the meta-game tables are kept (the main save file, IDataPersister): what the default-table
// readers need of it to store the table they read.
class IMetaTableStore {
public:
    virtual ~IMetaTableStore() = default;

    virtual void SetShopBallData(std::shared_ptr<ShopBallData> data, bool save) = 0;
    virtual void SetWheelPrizeData(std::shared_ptr<WheelPrizeData> data, bool save) = 0;
    virtual void SetWinStreakData(std::shared_ptr<WinStreakData> data, bool save) = 0;
    virtual void SetGoldPassData(std::shared_ptr<GoldPassData> data, bool save) = 0;
    virtual void SetDailyCheckInData(std::shared_ptr<DailyCheckInData> data, bool save) = 0;
    virtual void SetMissionData(std::shared_ptr<MissionData> data, bool save) = 0;
};

}  // namespace game
