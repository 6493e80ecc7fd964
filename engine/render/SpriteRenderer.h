#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its transform, tinted by colour (alpha included), in sorted order. Sliced draws
// the sprite's nine-slice at size (world units), keeping the corners.
class SpriteRenderer : public SortedRenderer {
public:
    enum class DrawMode { Simple, Sliced };

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool v) { flipY_ = v; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    // Size used by the sliced mode; the sprite's own size in the simple mode.
    Vector2 size() const;
    void setSize(Vector2 s) { size_ = s; }

    // World-space box of what is drawn (ignores rotation of the corners beyond their extent).
    Rect bounds() const;

    void Draw(RenderContext& context) override;

private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{1.f, 1.f};
};

}  // namespace engine
