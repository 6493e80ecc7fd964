/*
 * Draws a label by choosing a pixel size, laying out the lines and passing them to the renderer.
 * Drawing works in pixels, using the scale the canvas mapping gives. One cache holds the last
 * layout and another the last best-fit result. PreferredSize measures in canvas units and leaves
 * both caches alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Covers every field that Settings fills in. A field added there must be compared here as well, or
// an outdated layout would be reused.
bool Same(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.text == b.text && a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth &&
           a.richText == b.richText && a.style == b.style && a.lineSpacing == b.lineSpacing &&
           a.color == b.color;
}
}  // namespace

TextLayoutSettings Text::Settings(int pixelSize, float wrapWidth) const {
    TextLayoutSettings s;
    s.text = text_;
    s.richText = richText_;
    s.style = style_;
    s.pixelSize = pixelSize;
    s.wrapWidth = hOverflow_ == Overflow::Wrap ? wrapWidth : 0.f;
    s.lineSpacing = lineSpacing_;
    // The label's colour is applied at draw time, so fading or recolouring does not force a new
    // layout.
    s.color = Color::white();
    return s;
}

// The returned reference points at the cached member, so its contents change with the next
// rebuild.
const TextLayout& Text::LayoutFor(FontLibrary& fonts, const TextLayoutSettings& s) {
    if (!hasLayout_ || !Same(s, built_)) {
        layout_ = TextLayout::Build(fonts, s);
        built_ = s;
        hasLayout_ = true;
    }
    return layout_;
}

float Text::PreferredSize(int axis) const {
    Engine* e = Engine::Current();
    if (!e || text_.empty()) {
        return 0.f;
    }
    FontLibrary& fonts = e->GetSystem<Renderer>().fonts();
    const RectTransform* rt = rectTransform();
    // Height depends on where lines wrap, so the rect's width must be settled first. Width is
    // measured unwrapped.
    const float wrap = (axis == 1 && rt) ? rt->rect().width : 0.f;
    const TextLayout l = TextLayout::Build(fonts, Settings(fontSize_, wrap));
    return axis == 0 ? l.width() : l.height();
}

void Text::DrawGraphic(UiDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) {
        return;
    }
    // The tags' colours replace the label colour; the tint and the groups' alpha still apply.
    const Color base = DrawColor(ctx.alpha);
    if (base.a <= 0.f) {
        return;
    }
    const Rect local = rt->rect();
    BeginPoints(rt, ctx);
    const Vector2 a = PixelsOf(ctx, local.min());
    const Vector2 b = PixelsOf(ctx, local.max());
    const Vector2 o = PixelsOf(ctx, {0.f, 0.f});
    const Vector2 ux = PixelsOf(ctx, {1.f, 0.f});
    // The length of one canvas unit in pixels: at 1.5, a font size of 14 becomes 21.
    const float scale = (ux - o).magnitude();
    if (scale <= 0.f) {
        return;
    }
    // The mapping may flip an axis, so the corners are put in order here.
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    FontLibrary& fonts = ctx.render.renderer.fonts();
    int px = std::max(1, int(std::lround(fontSize_ * scale)));
    const TextLayout* layout = nullptr;
    if (bestFit_) {
        int hi = std::max(1, int(std::lround(maxSize_ * scale)));
        int lo = std::max(1, int(std::lround(minSize_ * scale)));
        // The search measures the text at several sizes: keep its answer while nothing it read changes.
        const TextLayoutSettings key = Settings(hi * 4096 + lo, box.width);
        // The key packs both size limits into pixelSize, so 40 and 10 give 163850. It is only
        // compared, never used to build a layout.
        const bool sameFit = hasBestFit_ && Same(key, bestFitKey_) && box.height == bestFitHeight_ &&
                             box.width == bestFitWidth_ && hOverflow_ == bestFitOverflow_;
        px = sameFit ? bestFitSize_ : lo;
        // A binary search for the largest size that fits, allowing half a pixel for rounding.
        // Limits 10 and 40 try 25 first, then 33 if that fits. When nothing fits, px stays at the
        // minimum.
        while (!sameFit && lo <= hi) {
            const int mid = (lo + hi) / 2;
            const TextLayout probe = TextLayout::Build(fonts, Settings(mid, box.width));
            const bool fits = probe.height() <= box.height + 0.5f &&
                              (hOverflow_ == Overflow::Overflow || probe.width() <= box.width + 0.5f);
            if (fits) {
                px = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        hasBestFit_ = true;
        bestFitKey_ = key;
        bestFitWidth_ = box.width;
        bestFitHeight_ = box.height;
        bestFitOverflow_ = hOverflow_;
        bestFitSize_ = px;
    }
    layout = &LayoutFor(fonts, Settings(px, box.width));
    TextLayout truncated;
    if (vOverflow_ == VerticalOverflow::Truncate && layout->height() > box.height + 0.5f &&
        layout->lines().size() > 1) {
        // Works on a copy so the cached layout keeps all its lines. A box 50 high with lines of 20
        // passes a count of 2.
        truncated = *layout;
        truncated.Truncate(std::size_t(box.height / layout->lineHeight()));
        layout = &truncated;
    }
    // Any positive width gives at least one pixel, so thin outlines survive small scales.
    const int outline = outlineWidth_ > 0.f ? std::max(1, int(std::lround(outlineWidth_ * scale))) : 0;
    ctx.render.renderer.DrawText(*layout, box, alignment_, base, outline, outlineColor_);
}

}  // namespace engine
