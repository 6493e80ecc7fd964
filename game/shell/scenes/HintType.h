#pragma once

#include <cstdint>

namespace game {

// Which hint the scene-loading overlay shows.
enum class HintType : std::int32_t { Ilvo = 0, PreLevel = 1, EndLevel = 2 };

}  // namespace game
