#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace game {

// Shows a sprite in an image at its own proportions, its shorter or longer side given in units: the
// daily features' reward icons come in any shape and must fill their square without distortion.
class IconFit {
public:
    IconFit() = delete;

    // False, leaving the image as it is, for a null sprite or image.
    static bool ShorterSide(engine::Image* image, const engine::SpritePtr& sprite, float side);
    static bool LongerSide(engine::Image* image, const engine::SpritePtr& sprite, float side);

private:
    static bool Fit(engine::Image* image, const engine::SpritePtr& sprite, float side, bool shorter);
};

}  // namespace game
