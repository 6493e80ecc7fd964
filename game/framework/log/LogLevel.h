#pragma once

#include <cstdint>

namespace game {

// Console levels in the platform's numbering.
enum class LogLevel : std::int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

}  // namespace game
