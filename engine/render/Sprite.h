#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// Borders of a nine-slice sprite in pixels: the corners keep their size when the sprite is stretched.
struct SpriteBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    bool empty() const { return left <= 0.f && bottom <= 0.f && right <= 0.f && top <= 0.f; }
};

// A region of a texture with a pivot and a pixels-per-unit scale, as sprite renderers and images use it.
class Sprite {
public:
    // The whole texture when region is empty; region is in pixels, y counted from the top row.
    Sprite(std::shared_ptr<Texture> texture, Rect region = {}, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f, SpriteBorder border = {});

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f,
                                          Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}) {
        return std::make_shared<Sprite>(std::move(texture), Rect{}, pivot, pixelsPerUnit, border);
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Region in the texture in pixels (y from the top).
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
