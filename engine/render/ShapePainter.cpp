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

// RoundedRectDistance's terms for the row through y: the clamped radius, the middle, the half width
// of the straight part and the row's distance past the straight part (qy).
struct RoundedRectRow {
    float radius, cx, hx, qy;
};
RoundedRectRow RowTerms(float y, Rect r, float radius) {
    radius = std::max(0.f, std::min(radius, std::min(r.width, r.height) * 0.5f));
    const Vector2 c = r.center();
    const float hx = r.width * 0.5f - radius;
    const float hy = r.height * 0.5f - radius;
    return {radius, c.x, hx, std::abs(y - c.y) - hy};
}

// The x range of pixel centres in the row through y that the rounded rectangle covers wholly (a
// distance of at most -0.5), empty (first > second) when there are none. The row's own test is
// RoundedRectDistance's terms to the bit, so a rectangle of whole rows (a band two pixels high) fills
// its rows; along the row and round the corners it keeps a thousandth of a pixel to spare.
std::pair<float, float> RoundedRectInside(float y, Rect r, float rectRadius) {
    const auto [radius, cx, hx, qy] = RowTerms(y, r, rectRadius);
    constexpr float kSpare = 1e-3f;
    if (qy <= 0.f) {
        if (!(0.5f - (qy - radius) >= 1.f)) {
            return {1.f, 0.f};
        }
        const float half = hx + (radius - 0.5f) - kSpare;
        return {cx - half, cx + half};
    }
    const float reach = radius - 0.5f - kSpare;
    if (reach <= 0.f || qy > reach) {
        return {1.f, 0.f};
    }
    const float half = hx + std::sqrt(reach * reach - qy * qy);
    return {cx - half, cx + half};
}

// A row's x range outside which the rounded rectangle covers nothing, empty when it covers nothing
// of the row. The distance grows with qx and qy, so a row whose qy alone leaves no coverage (to the bit)
// is left out; along it, a thousandth of a pixel to spare.
std::pair<float, float> RoundedRectReach(float y, Rect r, float rectRadius) {
    const auto [radius, cx, hx, qy] = RowTerms(y, r, rectRadius);
    if (qy > 0.f && !(0.5f - (qy - radius) > 0.f)) {
        return {1.f, 0.f};
    }
    const float half = hx + radius + 0.5f + 1e-3f;
    return {cx - half, cx + half};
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

// The pixel an opaque colour gives a pixel it covers wholly, whatever was under it.
std::uint32_t SolidPixel(Color c) {
    const std::uint8_t solid[4] = {static_cast<std::uint8_t>(Clamp01(c.r) * 255.f + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.g) * 255.f + 0.5f),
                                   static_cast<std::uint8_t>(Clamp01(c.b) * 255.f + 0.5f), 255};
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, solid, sizeof pixel);
    return pixel;
}

// Source-over blend in straight alpha of c over the pixel at p, covering it by cov.
void Blend(std::uint8_t* p, Color c, float cov) {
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
    const std::uint32_t solidPixel = SolidPixel(c);
    const auto blend = [&](std::uint8_t* p, float cov) { Blend(p, c, cov); };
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
        [&](float y) { return RoundedRectInside(y, r, radius); },
        [&](float y) { return RoundedRectReach(y, r, radius); });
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
            [&](float rowY) { return RoundedRectInside(rowY, r, radius); },
            [&](float rowY) { return RoundedRectReach(rowY, r, radius); });
    }
}

void ShapePainter::FillCircle(Vector2 center, float radius, Color c) {
    FillCircles({{center, radius, c}});
}

void ShapePainter::FillCircles(const std::vector<Circle>& circles) {
    Texture& t = *texture_;
    SDL_Surface* s = t.surface();
    struct Shape {
        Vector2 center;
        float radius, reach;
        Color color;
        bool opaque;
        std::uint32_t solid;
        int x0, x1, y0, y1;
    };
    std::vector<Shape> shapes;
    shapes.reserve(circles.size());
    int rowFrom = t.height(), rowTo = 0;
    for (const Circle& circle : circles) {
        Shape sh{};
        sh.center = ToPixels(circle.center);
        sh.radius = circle.radius * detail_;
        // Centres at most radius - 1 from the middle are wholly covered (half a pixel to spare).
        sh.reach = sh.radius - 1.f;
        sh.color = circle.color;
        sh.opaque = circle.color.a >= 1.f;
        sh.solid = SolidPixel(circle.color);
        const Rect b{sh.center.x - sh.radius - 1.f, sh.center.y - sh.radius - 1.f, sh.radius * 2 + 2.f,
                     sh.radius * 2 + 2.f};
        sh.x0 = std::max(0, int(std::floor(b.x)));
        sh.y0 = std::max(0, int(std::floor(b.y)));
        sh.x1 = std::min(t.width(), int(std::ceil(b.x + b.width)) + 1);
        sh.y1 = std::min(t.height(), int(std::ceil(b.y + b.height)) + 1);
        if (sh.x0 >= sh.x1 || sh.y0 >= sh.y1) {
            continue;
        }
        rowFrom = std::min(rowFrom, sh.y0);
        rowTo = std::max(rowTo, sh.y1);
        shapes.push_back(sh);
    }
    if (rowFrom >= rowTo) {
        return;
    }
    // The circles crossing each row, in order.
    const auto rows = static_cast<std::size_t>(rowTo - rowFrom);
    std::vector<int> start(rows + 1, 0);
    for (const Shape& sh : shapes) {
        for (int y = sh.y0; y < sh.y1; ++y) {
            ++start[static_cast<std::size_t>(y - rowFrom) + 1];
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        start[r + 1] += start[r];
    }
    std::vector<int> crossing(static_cast<std::size_t>(start[rows]));
    {
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            for (int y = shapes[k].y0; y < shapes[k].y1; ++y) {
                crossing[static_cast<std::size_t>(fill[static_cast<std::size_t>(y - rowFrom)]++)] =
                    static_cast<int>(k);
            }
        }
    }
    struct Span {
        int from, to, wholeFrom, wholeTo;
    };
    std::vector<Span> spans;
    // Per pixel of the row: which of the row's circles is the last to cover it wholly and opaque (-1: none).
    std::vector<int> last(static_cast<std::size_t>(t.width()), -1);
    for (int y = rowFrom; y < rowTo; ++y) {
        const int* ids = crossing.data() + start[static_cast<std::size_t>(y - rowFrom)];
        const int count = start[static_cast<std::size_t>(y - rowFrom) + 1] - start[static_cast<std::size_t>(y - rowFrom)];
        if (count == 0) {
            continue;
        }
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        const float cy = y + 0.5f;
        spans.resize(static_cast<std::size_t>(count));
        int minX = t.width(), maxX = 0;
        for (int i = 0; i < count; ++i) {
            const Shape& sh = shapes[static_cast<std::size_t>(ids[i])];
            const auto [reachFrom, reachTo] = CircleReach(cy, sh.center, sh.radius);
            const auto [from, to] = CentresWithin(reachFrom, reachTo, sh.x0, sh.x1);
            Span span{from, to, from, from};
            const float dy = cy - sh.center.y;
            if (sh.reach > 0.f && std::abs(dy) <= sh.reach) {
                const float half = std::sqrt(sh.reach * sh.reach - dy * dy);
                const auto [wholeFrom, wholeTo] = CentresWithin(sh.center.x - half, sh.center.x + half, from, to);
                span.wholeFrom = wholeFrom;
                span.wholeTo = wholeTo;
            }
            spans[static_cast<std::size_t>(i)] = span;
            if (from < to) {
                minX = std::min(minX, from);
                maxX = std::max(maxX, to);
            }
        }
        if (minX >= maxX) {
            continue;
        }
        std::fill(last.begin() + minX, last.begin() + maxX, -1);
        // From the last circle back, the first whole cover a pixel meets is the one that stays. [u0, u1)
        // is a run already settled, so a circle next to the one after it looks only at its new ends.
        int u0 = 0, u1 = 0;
        for (int i = count - 1; i >= 0; --i) {
            const Span& span = spans[static_cast<std::size_t>(i)];
            if (!shapes[static_cast<std::size_t>(ids[i])].opaque || span.wholeFrom >= span.wholeTo) {
                continue;
            }
            const auto settle = [&](int a, int b) {
                for (int x = a; x < b; ++x) {
                    if (last[static_cast<std::size_t>(x)] < 0) {
                        last[static_cast<std::size_t>(x)] = i;
                    }
                }
            };
            if (u0 < u1 && span.wholeFrom <= u1 && span.wholeTo >= u0) {
                settle(span.wholeFrom, std::min(span.wholeTo, u0));
                settle(std::max(span.wholeFrom, u1), span.wholeTo);
                u0 = std::min(u0, span.wholeFrom);
                u1 = std::max(u1, span.wholeTo);
            } else {
                settle(span.wholeFrom, span.wholeTo);
                u0 = span.wholeFrom;
                u1 = span.wholeTo;
            }
        }
        auto* pixels = reinterpret_cast<std::uint32_t*>(row);
        for (int x = minX; x < maxX; ++x) {
            const int i = last[static_cast<std::size_t>(x)];
            if (i >= 0) {
                pixels[x] = shapes[static_cast<std::size_t>(ids[i])].solid;
            }
        }
        // Over it, in order, what the circles after it blend at their edges.
        for (int i = 0; i < count; ++i) {
            const Shape& sh = shapes[static_cast<std::size_t>(ids[i])];
            const Span& span = spans[static_cast<std::size_t>(i)];
            const auto blend = [&](int a, int b, bool whole) {
                for (int x = a; x < b; ++x) {
                    if (last[static_cast<std::size_t>(x)] >= i) {
                        continue;
                    }
                    const float cov =
                        whole ? 1.f
                              : Clamp01(0.5f - ((Vector2{x + 0.5f, cy} - sh.center).magnitude() - sh.radius));
                    if (cov > 0.f) {
                        Blend(row + x * 4, sh.color, cov);
                    }
                }
            };
            blend(span.from, span.wholeFrom, false);
            if (!sh.opaque) {
                blend(span.wholeFrom, span.wholeTo, true);
            }
            blend(span.wholeTo, span.to, false);
        }
    }
    t.MarkDirty();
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
