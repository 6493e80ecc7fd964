#pragma once

#include <cstdint>

namespace game {

// When a GenericObjectPool makes the pools listed for start-up.
enum class StartupPoolMode : std::int32_t {
    Awake = 0,
    Start = 1,
    CallManually = 2,
};

}  // namespace game
