#pragma once

#include <cstdint>

namespace game {

// The kind of a level as progress records it.
enum class LevelProgressType : std::int32_t {
    Default = 0,
    Marketing = 1,
    League = 2,
};

}  // namespace game
