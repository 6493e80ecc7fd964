/*
 * Puts a sprite on an image and sizes the image's rect from the sprite's own width and height; the
 * two public calls differ only in the flag that tells Fit which side to measure.
 */
#include "game/meta/common/IconFit.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace game {

bool IconFit::ShorterSide(engine::Image* image, const engine::SpritePtr& sprite, float side) {
    return Fit(image, sprite, side, true);
}

bool IconFit::LongerSide(engine::Image* image, const engine::SpritePtr& sprite, float side) {
    return Fit(image, sprite, side, false);
}

bool IconFit::Fit(engine::Image* image, const engine::SpritePtr& sprite, float side, bool shorter) {
    if (!image || !sprite) {
        return false;
    }
    image->setSprite(sprite);
    const float w = sprite->rect().width;
    const float h = sprite->rect().height;
    const float ref = shorter ? std::min(w, h) : std::max(w, h);
    // A side of zero cannot be divided by: the sprite is already set, the old size stays, and the
    // answer is still true.
    if (ref <= 0.f) {
        return true;
    }
    // By side 50, a 200 x 100 sprite becomes 100 x 50 on the shorter side and 50 x 25 on the
    // longer.
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    rect->setSizeDelta({w * side / ref, h * side / ref});
    return true;
}

}  // namespace game
