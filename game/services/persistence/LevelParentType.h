#pragma once

#include <cstdint>

namespace game {

// Where an event level comes from.
enum class LevelParentType : std::int32_t {
    Default = 0,
    TreasureBackup = 1,
};

}  // namespace game
