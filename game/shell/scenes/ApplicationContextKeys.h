#pragma once

#include <cstdint>

namespace game {

// Keys of the table a scene change carries. Key 2 is not read.
enum class ApplicationContextKeys : std::int32_t {
    ReplayRequested = 0,
    LoadedLevel = 1,
    IsGameWon = 3,
    SceneLoadingHintType = 4,
};

}  // namespace game
