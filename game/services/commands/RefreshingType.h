#pragma once

#include <cstdint>

namespace game {

// Where a refreshed account came from, as the login reply's "detect" names it.
enum class RefreshingType : std::int32_t {
    None = 0,
    Device = 1,
    Cloud = 2,
    GamePlatform = 3,
};

}  // namespace game
