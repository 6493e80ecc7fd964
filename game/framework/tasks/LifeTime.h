#pragma once

#include <cstdint>

namespace game {

// Which host a task runs on: the per-scene one (ends with the scene) or the one kept across scene loads.
enum class LifeTime : std::int32_t {
    Scene = 0,
    App = 1,
};

}  // namespace game
