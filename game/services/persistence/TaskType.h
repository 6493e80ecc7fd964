#pragma once

namespace game {

// The daily task kinds, as the mission table and the counters of SaveData use them.
enum class TaskType : int {
    brick = 0,
    booster = 1,
    ads = 2,
    level = 3,
    skill = 4,
    task = 5,
    star = 6,
};

}  // namespace game
