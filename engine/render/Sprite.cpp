/*
 * Builds a sprite from a texture and a region, replacing unusable scales and regions with
 * defaults.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : texture_(std::move(texture)),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f),
      border_(border) {
    if (!texture_) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    const Rect whole{0.f, 0.f, float(texture_->width()), float(texture_->height())};
    // A zero or negative size on either axis selects the whole texture, as the default Rect{}
    // does.
    rect_ = (region.width <= 0.f || region.height <= 0.f) ? whole : region;
}

}  // namespace engine
