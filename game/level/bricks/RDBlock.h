#pragma once

#include "game/level/bricks/LDBlock.h"

namespace game {

// The LD corner brick mirrored; the template flips the shape and the sprite.
class RDBlock : public LDBlock {};

}  // namespace game
