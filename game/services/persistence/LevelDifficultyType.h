#pragma once

#include <cstdint>

namespace game {

// How hard a level of an event is.
enum class LevelDifficultyType : std::int32_t {
    Unknown = 0,
    VeryEasy = 1,
    Easy = 2,
    Medium = 3,
    Hard = 4,
    VeryHard = 5,
};

}  // namespace game
