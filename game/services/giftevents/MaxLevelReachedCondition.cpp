/*
 * Fetches the highest reached level afresh for each test and applies the inherited comparison.
 */
#include "game/services/giftevents/MaxLevelReachedCondition.h"

#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

bool MaxLevelReachedCondition::IsConditionMet() {
    return CompareWithValue(UserLevelDataHelper::GetMaxReachedCoreLevel());
}

}  // namespace game
