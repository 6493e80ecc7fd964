#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

struct SDL_Surface;

namespace engine {

// A rectangle of whole pixels, y down from the top row.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An image with premultiplied alpha in a canvas's pixel layout, ready to be blended without conversion.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Coverage only (text glyphs): drawn in a colour given at draw time.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// Draws straight into a 32-bit surface with 8 bits per colour channel (alpha, if the surface has none,
// is kept in the byte left over): opaque and translucent fills, premultiplied images and alpha masks, at
// whole pixels, inside a clip rectangle. The renderer's fast path: no conversion, no scaling, no
// per-draw state.
class PixelCanvas {
public:
    // Whether a surface has a layout the canvas can draw into.
    static bool Supports(const SDL_Surface* surface);

    // Null, or a surface that Supports() accepts, detaches. The clip becomes the whole surface.
    void Attach(SDL_Surface* surface);
    bool attached() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A colour (0..1, straight alpha) as a premultiplied pixel of this layout.
    std::uint32_t Premultiplied(Color c) const;
    std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const;
    int redShift() const { return rShift_; }
    int greenShift() const { return gShift_; }
    int blueShift() const { return bShift_; }
    int alphaShift() const { return aShift_; }

    // Drawing keeps inside this rectangle (and the surface); an empty one draws nothing.
    void SetClip(const PixelRect& clip);
    void ResetClip();
    const PixelRect& clip() const { return clip_; }

    // Opaque colours replace what is there; translucent ones blend over it.
    void Fill(const PixelRect& rect, Color color);
    void Blit(const PixelImage& image, int x, int y);
    // The image tinted while it is blended, with the same bits as blending TintRow's copy of it.
    void BlitTinted(const PixelImage& image, int x, int y, std::uint32_t tint);
    // n premultiplied pixels times a tint (r, g, b, a bytes from the high byte down, straight alpha).
    void TintRow(const std::uint32_t* src, std::uint32_t* dst, std::size_t n, std::uint32_t tint) const;
    void BlitMask(const AlphaMask& mask, int x, int y, Color color);
    // The image laid over a parallelogram (turned, sheared or mirrored): its top-left corner at origin,
    // its rows along across, its columns along down, all in pixels. Each covered pixel takes the
    // image pixel under its centre.
    void BlitTransformed(const PixelImage& image, Vector2 origin, Vector2 across, Vector2 down);

private:
    // The part of a w x h rectangle at (x, y) that falls inside the clip, in the rectangle's own frame.
    bool Visible(int x, int y, int w, int h, PixelRect& part) const;
    std::uint32_t* Row(int y) const;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int rShift_ = 16;
    int gShift_ = 8;
    int bShift_ = 0;
    int aShift_ = 24;
    PixelRect clip_;
    std::vector<std::uint32_t> tintRow_;  // BlitTinted's scratch row
};

}  // namespace engine
