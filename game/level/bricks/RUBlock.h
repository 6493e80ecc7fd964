#pragma once

#include "game/level/bricks/LUBlock.h"

namespace game {

// The LU corner brick mirrored; the template flips the shape and the sprite.
class RUBlock : public LUBlock {};

}  // namespace game
