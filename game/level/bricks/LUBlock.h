#pragma once

#include "game/level/bricks/BoxBlock.h"

namespace game {

// The corner brick with its right angle at the upper left; the template gives the shape.
class LUBlock : public BoxBlock {
protected:
    const std::string& SpritePrefix() const override;
};

}  // namespace game
