#include "engine/render/ShapePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

// Signed distance to a rounded rectangle (negative inside).
float RoundedRectDistance(Vector2 p, Rect r, float radius) {
    radius = std::max(0.f, std::min(radius, std::min(r.width, r.height) * 0.5f));
    const Vector2 c = r.center();
    const float hx = r.width * 0.5f - radius;
    const float hy = r.height * 0.5f - radius;
    const float qx = std::abs(p.x - c.x) - hx;
    const float qy = std::abs(p.y - c.y) - hy;
    const float ox = std::max(qx, 0.f);
    const float oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0.f ? Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.f;
    return (p - (a + ab * t)).magnitude();
}

float PolygonDistance(Vector2 p, const std::vector<Vector2>& pts) {
    float d = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
        const Vector2 a = pts[i];
        const Vector2 b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

Rect Bounds(const std::vector<Vector2>& pts, float grow) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2& p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow};
}

// The x range of pixel centres in the row through y whose distance to the rounded rectangle is at most
// -1, so their coverage is whole (RoundedRectDistance's own terms, half a pixel to spare). Empty
// (first > second) when there are none.
std::pair<float, float> RoundedRectInside(float y, Rect r, float radius) {
    radius = std::max(0.f, std::min(radius, std::min(r.width, r.height) * 0.5f));
    const Vector2 c = r.center();
    const float hx = r.width * 0.5f - radius;
    const float hy = r.height * 0.5f - radius;
    const float qy = std::abs(y - c.y) - hy;
    const float reach = radius - 1.f;  // qx and qy must stay within it
    if (qy > reach) {
        return {1.f, 0.f};
    }
    const float half = hx + (qy > 0.f ? std::sqrt(std::max(0.f, reach * reach - qy * qy)) : reach);
    return {c.x - half, c.x + half};
}

// A row's x range outside which a circle of this radius (and any ring within it) covers nothing:
// centres farther than radius + 1 from the middle, half a pixel to spare past the antialiased edge.
std::pair<float, float> CircleReach(float y, Vector2 center, float radius) {
    const float outer = radius + 1.f;
    const float dy = y - center.y;
    if (std::abs(dy) > outer) {
        return {1.f, 0.f};
    }
    const float half = std::sqrt(outer * outer - dy * dy);
    return {center.x - half, center.x + half};
}

Rect Grow(Rect r, float g) {
    return {r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g};
}
}  // namespace

namespace {
float ValidDetail(float detail) {
    return detail > 0.f ? detail : 1.f;
}
int Scaled(int size, float detail) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * detail)));
}
SpriteBorder ScaledBorder(SpriteBorder b, float detail) {
    return {b.left * detail, b.bottom * detail, b.right * detail, b.top * detail};
}
}  // namespace

ShapePainter::ShapePainter(int width, int height, float detail)
    : ShapePainter(
          std::make_shared<Texture>(Scaled(width, ValidDetail(detail)), Scaled(height, ValidDetail(detail))),
          detail) {}

ShapePainter::ShapePainter(std::shared_ptr<Texture> texture, float detail)
    : texture_(std::move(texture)), detail_(ValidDetail(detail)) {
    width_ = static_cast<int>(std::lround(static_cast<float>(texture_->width()) / detail_));
    height_ = static_cast<int>(std::lround(static_cast<float>(texture_->height()) / detail_));
}

SpritePtr ShapePainter::Deferred(int width, int height, std::function<void(ShapePainter&)> paint,
                                 float pixelsPerUnit, Vector2 pivot, SpriteBorder border, float detail) {
    detail = ValidDetail(detail);
    auto texture = Texture::Deferred(Scaled(width, detail), Scaled(height, detail),
                                     [paint = std::move(paint), detail](Texture& t) {
                                         // The painter holds the texture only while it paints (no cycle
                                         // through the closure).
                                         std::shared_ptr<Texture> unowned(std::shared_ptr<Texture>{}, &t);
                                         ShapePainter p(unowned, detail);
                                         paint(p);
                                     });
    return Sprite::Create(std::move(texture), pixelsPerUnit * detail, pivot, ScaledBorder(border, detail));
}

std::vector<Vector2> ShapePainter::ToPixels(const std::vector<Vector2>& points) const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& v : points) {
        out.push_back(ToPixels(v));
    }
    return out;
}

namespace {
// The first x of [from, to) whose pixel centre is at least lo (to when none), and the first whose
// centre is above hi: the centres inside [lo, hi] are [first, second). Exactly the test x + 0.5 >= lo
// and x + 0.5 <= hi would give pixel by pixel.
std::pair<int, int> CentresWithin(float lo, float hi, int from, int to) {
    const auto atLeast = [&](int x) { return static_cast<float>(x) + 0.5f >= lo; };
    const auto atMost = [&](int x) { return static_cast<float>(x) + 0.5f <= hi; };
    if (!(lo <= hi) || from >= to) {
        return {from, from};
    }
    int a = static_cast<int>(std::clamp(std::ceil(lo - 0.5f), static_cast<float>(from), static_cast<float>(to)));
    while (a > from && atLeast(a - 1)) {
        --a;
    }
    while (a < to && !atLeast(a)) {
        ++a;
    }
    int b = static_cast<int>(std::clamp(std::floor(hi - 0.5f) + 1.f, static_cast<float>(a), static_cast<float>(to)));
    while (b > a && !atMost(b - 1)) {
        --b;
    }
    while (b < to && atMost(b)) {
        ++b;
    }
    return {a, b};
}
}  // namespace

template <typename Coverage, typename Inside, typename Reach>
void ShapePainter::Paint(Rect bounds, Coverage&& coverage, Color c, Inside&& inside, Reach&& reach) {
    Texture& t = *texture_;
    const int x0 = std::max(0, int(std::floor(bounds.x)));
    const int y0 = std::max(0, int(std::floor(bounds.y)));
    const int x1 = std::min(t.width(), int(std::ceil(bounds.x + bounds.width)) + 1);
    const int y1 = std::min(t.height(), int(std::ceil(bounds.y + bounds.height)) + 1);
    SDL_Surface* s = t.surface();
    // Opaque and wholly covered, a pixel takes the colour as it is, whatever was under it.
    const bool opaque = c.a >= 1.f;
    const std::uint8_t solid[4] = {static_cast<std::uint8_t>(Clamp01(c.r) * 255.f + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.g) * 255.f + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.b) * 255.f + 0.5f), 255};
    std::uint32_t solidPixel = 0;
    std::memcpy(&solidPixel, solid, sizeof solidPixel);
    // Source-over blend in straight alpha of coverage cov.
    const auto blend = [&](std::uint8_t* p, float cov) {
        const float sa = c.a * cov;
        const float da = p[3] / 255.f;
        const float oa = sa + da * (1.f - sa);
        if (oa <= 0.f) {
            return;
        }
        auto mix = [&](float sc, std::uint8_t dc) {
            const float v = (sc * sa + (dc / 255.f) * da * (1.f - sa)) / oa;
            return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f);
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<std::uint8_t>(Clamp01(oa) * 255.f + 0.5f);
    };
    for (int y = y0; y < y1; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        const float cy = y + 0.5f;
        const auto [reachFrom, reachTo] = reach(cy);
        const auto [from, to] = CentresWithin(reachFrom, reachTo, x0, x1);
        const auto [insideFrom, insideTo] = inside(cy);
        const auto [wholeFrom, wholeTo] = CentresWithin(insideFrom, insideTo, from, to);
        const auto edge = [&](int xa, int xb) {
            for (int x = xa; x < xb; ++x) {
                const float cov = coverage(Vector2{x + 0.5f, cy});
                if (cov > 0.f) {
                    blend(row + x * 4, cov);
                }
            }
        };
        edge(from, wholeFrom);
        if (opaque) {
            auto* pixels = reinterpret_cast<std::uint32_t*>(row);
            std::fill(pixels + wholeFrom, pixels + wholeTo, solidPixel);
        } else {
            for (int x = wholeFrom; x < wholeTo; ++x) {
                blend(row + x * 4, 1.f);
            }
        }
        edge(wholeTo, to);
    }
    t.MarkDirty();
}

void ShapePainter::Clear(Color c) {
    for (int y = 0; y < texture_->height(); ++y) {
        for (int x = 0; x < texture_->width(); ++x) {
            texture_->SetPixel(x, y, c);
        }
    }
    texture_->MarkDirty();
}

void ShapePainter::FillRect(Rect r, Color c) {
    FillRoundedRect(r, 0.f, c);
}

void ShapePainter::FillRoundedRect(Rect r, float radius, Color c) {
    r = ToPixels(r);
    radius *= detail_;
    Paint(
        Grow(r, 1.f), [&](Vector2 p) { return Clamp01(0.5f - RoundedRectDistance(p, r, radius)); }, c,
        [&](float y) { return RoundedRectInside(y, r, radius); });
}

void ShapePainter::StrokeRoundedRect(Rect r, float radius, float lineWidth, Color c) {
    r = ToPixels(r);
    radius *= detail_;
    lineWidth *= detail_;
    // The line lies inside the rect so the outline never gets clipped by the image edge.
    const float half = lineWidth * 0.5f;
    const Rect mid = Grow(r, -half);
    Paint(
        Grow(r, 1.f),
        [&](Vector2 p) {
            return Clamp01(0.5f - (std::abs(RoundedRectDistance(p, mid, radius - half)) - half));
        },
        c);
}

void ShapePainter::FillRoundedRectGradient(Rect r, float radius, Color top, Color bottom) {
    r = ToPixels(r);
    radius *= detail_;
    const Rect b = Grow(r, 1.f);
    for (int y = std::max(0, int(b.y)); y < std::min(texture_->height(), int(b.y + b.height) + 1); ++y) {
        const float f = r.height > 0.f ? Clamp01((y + 0.5f - r.y) / r.height) : 0.f;
        const Color c = Color::Lerp(top, bottom, f);
        const Rect rowRect{b.x, float(y), b.width, 1.f};
        Paint(
            rowRect, [&](Vector2 p) { return Clamp01(0.5f - RoundedRectDistance(p, r, radius)); }, c,
            [&](float rowY) { return RoundedRectInside(rowY, r, radius); });
    }
}

void ShapePainter::FillCircle(Vector2 center, float radius, Color c) {
    center = ToPixels(center);
    radius *= detail_;
    const Rect b{center.x - radius - 1.f, center.y - radius - 1.f, radius * 2 + 2.f, radius * 2 + 2.f};
    // Centres at most radius - 1 from the middle are wholly covered (half a pixel to spare).
    const float reach = radius - 1.f;
    Paint(
        b, [&](Vector2 p) { return Clamp01(0.5f - ((p - center).magnitude() - radius)); }, c,
        [&](float y) {
            const float dy = y - center.y;
            if (reach <= 0.f || std::abs(dy) > reach) {
                return std::pair<float, float>{1.f, 0.f};
            }
            const float half = std::sqrt(reach * reach - dy * dy);
            return std::pair<float, float>{center.x - half, center.x + half};
        },
        [&](float y) { return CircleReach(y, center, radius); });
}

void ShapePainter::StrokeCircle(Vector2 center, float radius, float lineWidth, Color c) {
    center = ToPixels(center);
    radius *= detail_;
    lineWidth *= detail_;
    const float half = lineWidth * 0.5f;
    const float mid = radius - half;
    const Rect b{center.x - radius - 1.f, center.y - radius - 1.f, radius * 2 + 2.f, radius * 2 + 2.f};
    Paint(
        b, [&](Vector2 p) { return Clamp01(0.5f - (std::abs((p - center).magnitude() - mid) - half)); }, c,
        [](float) { return std::pair<float, float>{1.f, 0.f}; },
        [&](float y) { return CircleReach(y, center, radius); });
}

void ShapePainter::FillPolygon(const std::vector<Vector2>& picturePoints, Color c) {
    if (picturePoints.size() < 3) {
        return;
    }
    const std::vector<Vector2> points = ToPixels(picturePoints);
    Paint(
        Bounds(points, 1.f), [&](Vector2 p) { return Clamp01(0.5f - PolygonDistance(p, points)); }, c);
}

void ShapePainter::StrokePolygon(const std::vector<Vector2>& picturePoints, float lineWidth, Color c) {
    if (picturePoints.size() < 2) {
        return;
    }
    const std::vector<Vector2> points = ToPixels(picturePoints);
    const float half = lineWidth * detail_ * 0.5f;
    Paint(
        Bounds(points, half + 1.f),
        [&](Vector2 p) {
            float d = 1e30f;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                d = std::min(d, SegmentDistance(p, points[j], points[i]));
            }
            return Clamp01(0.5f - (d - half));
        },
        c);
}

SpritePtr ShapePainter::MakeSprite(float pixelsPerUnit, Vector2 pivot, SpriteBorder border) const {
    return Sprite::Create(texture_, pixelsPerUnit * detail_, pivot, ScaledBorder(border, detail_));
}

SpritePtr ShapePainter::RoundedRectSprite(int width, int height, float radius, Color fill, float outlineWidth,
                                          Color outline, float pixelsPerUnit) {
    ShapePainter p(width, height);
    const Rect r{0.f, 0.f, float(width), float(height)};
    p.FillRoundedRect(r, radius, fill);
    if (outlineWidth > 0.f) {
        p.StrokeRoundedRect(r, radius, outlineWidth, outline);
    }
    const float b = std::ceil(std::max(radius, outlineWidth));
    return p.MakeSprite(pixelsPerUnit, {0.5f, 0.5f}, SpriteBorder{b, b, b, b});
}

SpritePtr ShapePainter::CircleSprite(int diameter, Color fill, float outlineWidth, Color outline,
                                     float pixelsPerUnit) {
    ShapePainter p(diameter, diameter);
    const float r = diameter * 0.5f;
    p.FillCircle({r, r}, r, fill);
    if (outlineWidth > 0.f) {
        p.StrokeCircle({r, r}, r, outlineWidth, outline);
    }
    return p.MakeSprite(pixelsPerUnit);
}

SpritePtr ShapePainter::PolygonSprite(int width, int height, const std::vector<Vector2>& points, Color fill,
                                      float outlineWidth, Color outline, float pixelsPerUnit) {
    ShapePainter p(width, height);
    p.FillPolygon(points, fill);
    if (outlineWidth > 0.f) {
        p.StrokePolygon(points, outlineWidth, outline);
    }
    return p.MakeSprite(pixelsPerUnit);
}

}  // namespace engine
