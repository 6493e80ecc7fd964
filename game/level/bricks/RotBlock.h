#pragma once

#include "game/level/bricks/BoxBlock.h"

namespace game {

// The brick with its own sprites; with a spin direction it turns without end and keeps its number
// upright.
class RotBlock : public BoxBlock {
public:
    void SetSprite(int index) override;
    void ChangeOrderInLayer(int layer) override;

protected:
    const std::string& SpritePrefix() const override;
    void SpinStep(float degrees) override;
};

}  // namespace game
