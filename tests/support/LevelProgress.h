#pragma once

#include <map>

#include "game/services/persistence/UserLevelData.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace testing_support {

// Level progress at a current level index: levels 1 to index passed with `stars` each, the next one
// unlocked.
inline void SetCurrentLevelIndex(int index, int stars = 3) {
    std::map<int, game::UserLevelData> levels;
    for (int n = 1; n <= index + 1; ++n) {
        levels[n] = game::UserLevelData(n, n <= index ? stars : 0, 0, n <= index, true, true);
    }
    game::UserLevelDataHelper::UpdateBulkLevelData(levels);
}

}  // namespace testing_support
