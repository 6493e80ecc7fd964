/*
 * Places a sprite around its pivot in local space and hands it to the drawing helpers, with a
 * mapping that goes through the transform and then the context to pixels. size() sets the local
 * rect for both drawing and bounds.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == DrawMode::Sliced || !sprite_) {
        return size_;
    }
    return sprite_->size();
}

Rect SpriteRenderer::bounds() const {
    const Vector2 s = size();
    const Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    const Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    const Transform* t = transform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed, since after a rotation any of them may be the extreme one.
    for (Vector2 c : {local.min(), Vector2{local.x + local.width, local.y}, local.max(),
                      Vector2{local.x, local.y + local.height}}) {
        const Vector3 w = t->TransformPoint(c);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    const Color color = MaterialColor(color_);
    if (!sprite_ || color.a <= 0.f) {
        return;
    }
    const Vector2 s = size();
    const Vector2 pivot = sprite_->pivot();
    Rect local{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    const Transform* t = transform();
    auto toPixels = [&](Vector2 p) {
        // Mirrors about the pivot, which is the local origin, so an off-centre pivot also shifts
        // the picture.
        if (flipX_)
            p.x = -p.x;
        if (flipY_)
            p.y = -p.y;
        return ctx.ToPixels(t->TransformPoint(p));
    };
    // Sliced mode without a border stretches the whole sprite to size_.
    if (drawMode_ == DrawMode::Sliced && !sprite_->border().empty()) {
        // Turns border pixels into local units: at 100 pixels per unit, a 16 pixel border is 0.16
        // wide.
        const float unit = 1.f / sprite_->pixelsPerUnit();
        DrawSlicedSprite(ctx.renderer, *sprite_, local, unit, color, toPixels);
    } else {
        DrawSpriteRegion(ctx.renderer, *sprite_, local, {0.f, 0.f, 1.f, 1.f}, color, toPixels);
    }
}

}  // namespace engine
