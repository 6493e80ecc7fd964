#pragma once

#include <cstdint>

namespace game {

// How a repeated effect is filtered: Multiple not at all, Single not again while the tag's last clip
// still plays, Frame not twice in one frame.
enum class PlayMode : std::int32_t {
    Multiple = 0,
    Single = 1,
    Frame = 2,
};

}  // namespace game
