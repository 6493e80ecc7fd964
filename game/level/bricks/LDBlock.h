#pragma once

#include "game/level/bricks/BoxBlock.h"

namespace game {

// The corner brick with its right angle at the lower left; the template gives the shape.
class LDBlock : public BoxBlock {
protected:
    const std::string& SpritePrefix() const override;
};

}  // namespace game
