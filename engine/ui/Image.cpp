/*
 * Draws an image into its rect, as a sprite or as a flat coloured quad when there is none.
 * DrawGraphic settles the colour, fits the rect to the sprite's aspect if asked, and then picks
 * one way to draw: a partial fill, a sliced sprite or the whole sprite. Shapes are worked out in
 * local units and pass through toPixels only when drawn.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {

namespace {
constexpr float kReferencePixelsPerUnit = 100.f;
}

float Image::PreferredSize(int axis) const {
    if (!sprite_) {
        return 0.f;
    }
    // A sprite 200 pixels wide at 50 pixels per unit gets k = 2 and prefers 400 canvas units.
    const float k = kReferencePixelsPerUnit / sprite_->pixelsPerUnit();
    return (axis == 0 ? sprite_->rect().width : sprite_->rect().height) * k;
}

void Image::DrawGraphic(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0.f) {
        return;
    }
    Rect local = rt->rect();
    if (preserveAspect_ && sprite_ && sprite_->rect().height > 0.f && local.height > 0.f) {
        const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
        const float rectAspect = local.width / local.height;
        // The sprite is relatively wider than the rect, so the height shrinks and the pivot shares
        // out the spare space. A 200x100 sprite in a 100x100 rect becomes 50 high, raised by 25
        // with a pivot of 0.5 and by 0 with a pivot of 0.
        if (spriteAspect > rectAspect) {
            const float h = local.width / spriteAspect;
            local.y += (local.height - h) * rt->pivot().y;
            local.height = h;
        } else {
            const float w = local.height * spriteAspect;
            local.x += (local.width - w) * rt->pivot().x;
            local.width = w;
        }
    }
    BeginPoints(rt, ctx);
    const LocalToPixels toPixels = [&](Vector2 p) { return PixelsOf(ctx, p); };
    Renderer& r = ctx.render.renderer;
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.f) {
            return;
        }
        if (fillMethod_ == FillMethod::Radial360) {
            // A full circle needs no cutting and falls through to the plain draw below.
            if (fillAmount_ < 1.f) {
                DrawRadialSprite(r, sprite_.get(), local, fillAmount_, fillOrigin_, fillClockwise_, c,
                                 toPixels);
                return;
            }
        } else {
            const bool horizontal = fillMethod_ == FillMethod::Horizontal;
            const bool fromEnd = fillOrigin_ == 1;
            Rect part = local;
            // The rect and the sprite fraction are cut alike, so the picture is cropped rather
            // than squeezed. Filling 0.25 of a 200 wide rect from the end draws the last 50 units,
            // starting at 150, with the sprite fraction from 0.75 to 1.
            Rect frac{0.f, 0.f, 1.f, 1.f};
            if (horizontal) {
                part.width = local.width * fillAmount_;
                frac.width = fillAmount_;
                if (fromEnd) {
                    part.x = local.x + local.width - part.width;
                    frac.x = 1.f - fillAmount_;
                }
            } else {
                part.height = local.height * fillAmount_;
                frac.height = fillAmount_;
                if (fromEnd) {
                    part.y = local.y + local.height - part.height;
                    frac.y = 1.f - fillAmount_;
                }
            }
            if (sprite_) {
                DrawSpriteRegion(r, *sprite_, part, frac, c, toPixels);
            } else {
                Quad q{{toPixels(part.min()), toPixels({part.x + part.width, part.y}), toPixels(part.max()),
                        toPixels({part.x, part.y + part.height})}};
                r.DrawTexture(nullptr, {}, q, c);
            }
            return;
        }
    }
    if (!sprite_) {
        Quad q{{toPixels(local.min()), toPixels({local.x + local.width, local.y}), toPixels(local.max()),
                toPixels({local.x, local.y + local.height})}};
        r.DrawTexture(nullptr, {}, q, c);
        return;
    }
    if (type_ == Type::Sliced && !sprite_->border().empty()) {
        // At 100 pixels per unit a multiplier of 2 makes each sprite pixel 0.5 canvas units.
        const float unitsPerPixel = kReferencePixelsPerUnit / sprite_->pixelsPerUnit() / ppuMultiplier_;
        DrawSlicedSprite(r, *sprite_, local, unitsPerPixel, c, toPixels);
        return;
    }
    DrawSpriteRegion(r, *sprite_, local, {0.f, 0.f, 1.f, 1.f}, c, toPixels);
}

}  // namespace engine
