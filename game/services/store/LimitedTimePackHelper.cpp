#include "game/services/store/LimitedTimePackHelper.h"

#include "game/framework/net/NetworkHelper.h"
#include "game/services/LevelProgressType.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

bool LimitedTimePackHelper::ShouldDisplay(int wonLevel) {
    return NetworkHelper::CanConnect() && ShouldDisplayForLevel(wonLevel);
}

bool LimitedTimePackHelper::ShouldDisplayForLevel(int level) {
    return UserLevelDataHelper::GetMaxReachedCoreLevel() >= 60 &&
           UserLevelDataHelper::GetTryCountForLevel(LevelProgressType::Default, level) > 5;
}

}  // namespace game
