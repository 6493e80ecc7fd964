#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws anti-aliased shapes into a new texture, so the game can make its own art at start-up. Pixel
// coordinates: x to the right, y down from the top-left corner; shapes are blended over what is there.
//
// A detail above 1 paints a width x height picture into a texture that many times larger: the same
// calls in the same coordinates, for a picture shown larger than it is laid out, so it is drawn at the
// size it is shown instead of scaled up. Its sprite keeps the picture's size in units and on a canvas.
class ShapePainter {
public:
    ShapePainter(int width, int height, float detail = 1.f);
    // Paints into an existing texture, which is detail times the picture's size.
    explicit ShapePainter(std::shared_ptr<Texture> texture, float detail = 1.f);

    // A sprite of a picture painted only when it is first drawn (see Texture::Deferred). paint must
    // own what it reads: it runs later, once.
    static SpritePtr Deferred(int width, int height, std::function<void(ShapePainter&)> paint,
                              float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
                              SpriteBorder border = {}, float detail = 1.f);

    // The picture's size, in the coordinates the drawing calls take.
    int width() const { return width_; }
    int height() const { return height_; }
    float detail() const { return detail_; }

    void Clear(Color c);
    void FillRect(Rect r, Color c);
    void FillRoundedRect(Rect r, float radius, Color c);
    void StrokeRoundedRect(Rect r, float radius, float lineWidth, Color c);
    void FillCircle(Vector2 center, float radius, Color c);
    struct Circle {
        Vector2 center;
        float radius = 0.f;
        Color color;
    };
    // The circles one over another in order, to the pixel as FillCircle on each would paint them, but
    // without painting what a later opaque circle covers wholly (a band stamped along a path).
    void FillCircles(const std::vector<Circle>& circles);
    void StrokeCircle(Vector2 center, float radius, float lineWidth, Color c);
    // Any simple polygon (even-odd rule); three points make a triangle.
    void FillPolygon(const std::vector<Vector2>& points, Color c);
    void StrokePolygon(const std::vector<Vector2>& points, float lineWidth, Color c);
    // Top-to-bottom blend from top to bottom colour inside a rounded rect.
    void FillRoundedRectGradient(Rect r, float radius, Color top, Color bottom);

    // The texture drawn so far (detail times the picture's size); the painter keeps drawing into it.
    std::shared_ptr<Texture> texture() const { return texture_; }
    SpritePtr MakeSprite(float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
                         SpriteBorder border = {}) const;

    // Ready-made shapes: a filled rounded rectangle with an optional outline, nine-sliced on its radius.
    static SpritePtr RoundedRectSprite(int width, int height, float radius, Color fill,
                                       float outlineWidth = 0.f, Color outline = Color::clear(),
                                       float pixelsPerUnit = 100.f);
    static SpritePtr CircleSprite(int diameter, Color fill, float outlineWidth = 0.f,
                                  Color outline = Color::clear(), float pixelsPerUnit = 100.f);
    // points in pixels of a width x height image.
    static SpritePtr PolygonSprite(int width, int height, const std::vector<Vector2>& points, Color fill,
                                   float outlineWidth = 0.f, Color outline = Color::clear(),
                                   float pixelsPerUnit = 100.f);

private:
    // The coverage of each pixel (by its centre) blended in c; inside(y) gives the centres' x range of
    // row y that the shape covers wholly, so those skip the coverage function, and reach(y) a range
    // outside which the shape covers nothing, so those are not looked at.
    template <typename Coverage, typename Inside, typename Reach>
    void Paint(Rect bounds, Coverage&& coverage, Color c, Inside&& inside, Reach&& reach);
    template <typename Coverage, typename Inside>
    void Paint(Rect bounds, Coverage&& coverage, Color c, Inside&& inside) {
        Paint(bounds, coverage, c, inside, [](float) { return std::pair<float, float>{-1e30f, 1e30f}; });
    }
    template <typename Coverage>
    void Paint(Rect bounds, Coverage&& coverage, Color c) {
        Paint(bounds, coverage, c, [](float) { return std::pair<float, float>{1.f, 0.f}; });
    }

    // From picture coordinates to texture pixels.
    Vector2 ToPixels(Vector2 v) const { return {v.x * detail_, v.y * detail_}; }
    Rect ToPixels(Rect r) const {
        return {r.x * detail_, r.y * detail_, r.width * detail_, r.height * detail_};
    }
    std::vector<Vector2> ToPixels(const std::vector<Vector2>& points) const;

    std::shared_ptr<Texture> texture_;
    float detail_ = 1.f;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
