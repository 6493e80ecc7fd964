/*
 * Draws a block of text in the world by laying it out at the pixel size it has on screen and
 * handing the result to the renderer. The layout is kept between draws and rebuilt when a setting
 * that shapes it changes, zoom and scale included.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void TextMesh::Draw(RenderContext& ctx) {
    const Color color = MaterialColor(color_);
    if (text_.empty() || color.a <= 0.f) {
        return;
    }
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float pixelsPerUnit = ctx.camera ? 1.f / ctx.camera->UnitsPerPixel() : 1.f;
    const float ppuY = pixelsPerUnit * std::abs(scale.y);
    // A fontSize of 0.5 at 100 pixels per unit and a y scale of 2 gives 100 pixels; text that
    // rounds to 0 is skipped.
    const int px = int(std::lround(fontSize_ * ppuY));
    if (px < 1) {
        return;
    }
    TextLayoutSettings s;
    s.text = text_;
    s.richText = richText_;
    s.style = style_;
    s.pixelSize = px;
    s.wrapWidth = width_ > 0.f ? width_ * pixelsPerUnit * std::abs(scale.x) : 0.f;
    s.lineSpacing = lineSpacing_;
    // Built in white because the object's colour goes to DrawText separately, so a colour change
    // needs no rebuild and is not compared below.
    s.color = Color::white();
    if (!hasLayout_ || s.text != built_.text || s.pixelSize != built_.pixelSize ||
        s.wrapWidth != built_.wrapWidth || s.richText != built_.richText || s.style != built_.style ||
        s.lineSpacing != built_.lineSpacing) {
        layout_ = TextLayout::Build(ctx.renderer.fonts(), s);
        built_ = s;
        hasLayout_ = true;
    }
    const float w = std::max(layout_.width(), s.wrapWidth);
    const float h = layout_.height();
    const Vector2 at = ctx.ToPixels(t->position());
    const Rect box{at.x - w * AnchorX(anchor_), at.y - h * AnchorY(anchor_), w, h};
    const int outline = int(std::lround(outlineWidth_ * ppuY));
    ctx.renderer.DrawText(layout_, box, anchor_, color, outline, outlineColor_);
}

}  // namespace engine
