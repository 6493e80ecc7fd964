/*
 * Turns a sprite and a local rect into draw calls on a Renderer. Plain drawing maps a fraction of
 * the sprite's region onto one quad, and nine-slice drawing sends up to nine such quads through
 * the same function. The radial fill builds its own triangle fan. Local space runs y-up while
 * texture rows run y-down, so texture coordinates are flipped in y, and positions reach pixels
 * through the caller's toPixels.
 */
#include "engine/render/SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void DrawSpriteRegion(Renderer& renderer, const Sprite& sprite, const Rect& local, const Rect& f, Color tint,
                      const LocalToPixels& toPixels) {
    // The flip counts rows from the bottom: with r.y 0, r.height 100, f.y 0 and f.height 0.25, the
    // region starts at row 75 and is 25 rows high.
    const Rect& r = sprite.rect();
    // Fractions are y-up; texture rows are y-down.
    const Rect region{r.x + r.width * f.x, r.y + r.height * (1.f - f.y - f.height), r.width * f.width,
                      r.height * f.height};
    Quad q;
    q.p[0] = toPixels({local.x, local.y});
    q.p[1] = toPixels({local.x + local.width, local.y});
    q.p[2] = toPixels({local.x + local.width, local.y + local.height});
    q.p[3] = toPixels({local.x, local.y + local.height});
    renderer.DrawTexture(sprite.texture(), region, q, tint);
}

void DrawSlicedSprite(Renderer& renderer, const Sprite& sprite, const Rect& local, float unitsPerPixel,
                      Color tint, const LocalToPixels& toPixels) {
    const SpriteBorder& b = sprite.border();
    const Rect& r = sprite.rect();
    // Borders shrink evenly when the rect is smaller than both corners together.
    float l = b.left * unitsPerPixel, rt = b.right * unitsPerPixel;
    float bo = b.bottom * unitsPerPixel, tp = b.top * unitsPerPixel;
    // Both borders get the same factor and leave no middle: two borders of 2 in a width of 3 give
    // k 0.75 and 1.5 each.
    if (l + rt > local.width && l + rt > 0.f) {
        const float k = local.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bo + tp > local.height && bo + tp > 0.f) {
        const float k = local.height / (bo + tp);
        bo *= k;
        tp *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.x + local.width - rt, local.x + local.width};
    const float ys[4] = {local.y, local.y + bo, local.y + local.height - tp, local.y + local.height};
    // The texture cuts use the unshrunk border pixels, so a squeezed corner still shows its whole
    // artwork, only smaller.
    const float fx[4] = {0.f, b.left / r.width, 1.f - b.right / r.width, 1.f};
    const float fy[4] = {0.f, b.bottom / r.height, 1.f - b.top / r.height, 1.f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect frac{fx[i], fy[j], fx[i + 1] - fx[i], fy[j + 1] - fy[j]};
            // Skips cells of no size, such as the middle after a shrink or a side without a
            // border.
            if (part.width > 1e-6f && part.height > 1e-6f && frac.width > 0.f && frac.height > 0.f) {
                DrawSpriteRegion(renderer, sprite, part, frac, tint, toPixels);
            }
        }
    }
}

void DrawRadialSprite(Renderer& renderer, const Sprite* sprite, const Rect& local, float amount, int origin,
                      bool clockwise, Color tint, const LocalToPixels& toPixels) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) {
        return;
    }
    // Start angle: 0 bottom, 1 right, 2 top, 3 left (counter-clockwise degrees from +x).
    static constexpr float kStart[4] = {270.f, 0.f, 90.f, 180.f};
    const float start = kStart[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float> / 180.f;
    // Clockwise is a negative sweep because local y points up: origin 2 with amount 0.25 runs from
    // 90 down to 0 degrees, the top right quarter.
    const float sweep = amount * 2.f * std::numbers::pi_v<float> * (clockwise ? -1.f : 1.f);
    // A full turn gets 64 steps and a quarter 16; tiny amounts still get 3.
    const int segments = std::max(3, int(std::ceil(amount * 64.f)));
    const Vector2 c = local.center();
    const float hw = local.width * 0.5f, hh = local.height * 0.5f;
    // Points on the rect's border along each ray, so the fill covers the whole image at 1.
    auto edge = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // The nearer side wins: with hw 2 and hh 1, a 45 degree ray stops at the top edge. The
        // huge value avoids dividing by nearly zero when a ray runs along a side.
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    const Rect& r = sprite ? sprite->rect() : Rect{};
    const float tw = sprite ? float(sprite->texture()->width()) : 1.f;
    const float th = sprite ? float(sprite->texture()->height()) : 1.f;
    auto uv = [&](Vector2 p) {
        if (!sprite)
            return Vector2{};
        const float fx = (p.x - local.x) / local.width, fy = (p.y - local.y) / local.height;
        return Vector2{(r.x + fx * r.width) / tw, (r.y + (1.f - fy) * r.height) / th};
    };
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back({toPixels(c), tint, uv(c)});
    // Corner points are added where the sweep passes them so the rect edges stay straight.
    std::vector<float> angles;
    for (int i = 0; i <= segments; ++i) {
        angles.push_back(start + sweep * float(i) / float(segments));
    }
    for (float a : angles) {
        const Vector2 p = edge(a);
        v.push_back({toPixels(p), tint, uv(p)});
    }
    // Vertex 0 is the centre, joined to each pair of neighbouring border points, so 16 steps make
    // 18 vertices and 16 triangles.
    for (int i = 1; i + 1 < int(v.size()); ++i) {
        idx.insert(idx.end(), {0, i, i + 1});
    }
    renderer.DrawGeometry(sprite ? sprite->texture() : nullptr, v, idx);
}

}  // namespace engine
