#pragma once

#include <cstdint>

namespace game {

// How one backend call ended.
enum class BackendCallResult : std::int32_t {
    NO_INTERNET = 0,
    TIMEOUT = 1,
    ERROR = 2,
    SUCCESS = 3,
};

const char* ToString(BackendCallResult result);

}  // namespace game
