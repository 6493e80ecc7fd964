#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "game/level/bricks/CBlock.h"

namespace game {

// The plain brick (NORMAL, CO, CC): its body colour follows its remaining life.
class BoxBlock : public CBlock {
public:
    void SetSprite(int index) override;
    // The number's outline: the body's colour darkened, read from the sprite's centre.
    static engine::Color OutlineFor(const engine::SpritePtr& sprite);

protected:
    // The sprite family of the kind ("nei-kuai1-" for the plain brick).
    virtual const std::string& SpritePrefix() const;
};

}  // namespace game
