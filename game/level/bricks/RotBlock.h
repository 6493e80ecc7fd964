#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The brick with its own sprites; with a spin direction it turns without end and keeps its number
// upright.
class RotBlock : public BoxBlock {
public:
    // The spin direction's mark of a spinning brick; none on a still one.
    engine::Ref<engine::SpriteRenderer> spinMark;

    void SetSprite(int index) override;
    void Hide() override;
    void Show() override;
    void ChangeOrderInLayer(int layer) override;

protected:
    const std::string& SpritePrefix() const override;
    void SpinStep(float degrees) override;
};

}  // namespace game
