#pragma once

namespace game {

enum class LevelProgressType : int {
    Default = 0,
    Marketing = 1,
    League = 2,
};

}  // namespace game
