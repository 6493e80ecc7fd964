/*
 * Chooses between the loading indicator and the progress text on the splash.
 */
#pragma once

#include <cstdint>

namespace game {

enum class SplashType : std::int32_t { Initial = 0, Progress = 1 };

}  // namespace game
