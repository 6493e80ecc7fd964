// Drawing straight into 32-bit surfaces: blend results, channel layouts, clipping, and rows whose length
// the four-pixel fast paths do not divide.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/PixelCanvas.h"

using namespace engine;

namespace {

// Lets unique_ptr free surfaces through SDL, so they are released even when a failed assertion
// leaves a test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr MakeSurface(int w, int h, std::uint32_t format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

struct Rgba {
    int r, g, b, a;
};

Rgba At(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may include padding, so the row is found with a byte pointer
    // before pixels are indexed.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint8_t r, g, b, a;
    // SDL decodes the pixel through the surface's own format, independently of the canvas. It
    // gives an alpha of 255 for formats without an alpha channel.
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Compares the three colour channels only; a test that cares about alpha checks it separately.
void ExpectNear(Rgba actual, Rgba expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// The parameter is an SDL pixel format, so each test here runs once for each layout listed below.
class PixelCanvasLayouts : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PixelCanvasLayouts, FillsAndBlendsLikeStraightAlphaOver) {
    SurfacePtr s = MakeSurface(13, 5, GetParam());  // 13: not a multiple of four
    ASSERT_TRUE(PixelCanvas::Supports(s.get()));
    PixelCanvas canvas;
    canvas.Attach(s.get());
    canvas.Fill({0, 0, 13, 5}, Color::FromBytes(200, 100, 40));
    canvas.Fill({0, 0, 13, 5}, Color{0.f, 0.f, 1.f, 0.25f});
    // 0.75 of the old colour plus a quarter of blue.
    for (int x = 0; x < 13; ++x) {
        // Blue is 0.75 * 40 + 0.25 * 255 = 93.75, hence 94; a tolerance of 1 leaves room for
        // rounding.
        ExpectNear(At(s.get(), x, 2), {150, 75, 94, 255}, 1, "translucent fill");
    }

    PixelImage image;  // one opaque red pixel, one half-covered green, one empty
    image.width = 3;
    image.height = 1;
    // Image pixels are premultiplied: half-covered full green is stored as 128 with alpha 128, not
    // as 255.
    image.pixels = {canvas.Pack(255, 0, 0, 255), canvas.Pack(0, 128, 0, 128), canvas.Pack(0, 0, 0, 0)};
    canvas.Blit(image, 4, 0);
    ExpectNear(At(s.get(), 4, 0), {255, 0, 0, 255}, 0, "opaque pixel");
    // The pixel adds its own colour to 127 / 255 of what is below: green is 128 + 75 * 127 / 255,
    // about 165.
    ExpectNear(At(s.get(), 5, 0), {75, 165, 47, 255}, 1, "half-covered pixel");
    ExpectNear(At(s.get(), 6, 0), {150, 75, 94, 255}, 1, "empty pixel");

    AlphaMask mask;
    mask.width = 2;
    mask.height = 1;
    // Coverage 51 is 51 / 255, a fifth, so red goes from 150 to 150 + 0.2 * 105 = 171.
    mask.alpha = {255, 51};
    canvas.BlitMask(mask, 0, 4, Color{1.f, 1.f, 1.f, 1.f});
    ExpectNear(At(s.get(), 0, 4), {255, 255, 255, 255}, 0, "full coverage");
    ExpectNear(At(s.get(), 1, 4), {171, 111, 126, 255}, 1, "a fifth covered");
}

TEST_P(PixelCanvasLayouts, ImagesAndMasksBlendExactlyAtEveryWidth) {
    // Widths on both sides of the four-pixel steps; coverage from clear to opaque, mixed within a step.
    const auto round255 = [](int x) { return (2 * x + 255) / 510; };
    for (int width : {1, 3, 4, 5, 8, 13}) {
        SurfacePtr s = MakeSurface(width, 2, GetParam());
        PixelCanvas canvas;
        canvas.Attach(s.get());
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        // The pitch counts bytes and a pixel takes four, so this is the row length in pixels.
        const int stride = s->pitch / 4;
        std::vector<Rgba> before;
        for (int i = 0; i < width; ++i) {
            const Rgba b{(i * 53) % 256, (i * 91 + 7) % 256, (i * 17 + 200) % 256, 255};
            // Both rows get the same background, as the image is drawn on the first and the mask
            // on the second.
            px[i] = px[stride + i] =
                canvas.Pack(std::uint8_t(b.r), std::uint8_t(b.g), std::uint8_t(b.b), 255);
            before.push_back(b);
        }
        // In groups of four from the left, the first two mix coverages and the third is fully
        // opaque. The thirteenth value is left over for the tail.
        const int alphas[] = {0, 255, 128, 1, 254, 60, 0, 0, 255, 255, 255, 255, 200};
        PixelImage image{width, 1, {}};
        AlphaMask mask{width, 1, {}};
        std::vector<Rgba> src;
        for (int i = 0; i < width; ++i) {
            const int a = alphas[i % 13];
            const Rgba p{a * ((i * 5) % 7) / 6, a / 2, a, a};  // premultiplied: never above alpha
            src.push_back(p);
            image.pixels.push_back(
                canvas.Pack(std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b), std::uint8_t(p.a)));
            mask.alpha.push_back(std::uint8_t(a));
        }
        canvas.Blit(image, 0, 0);
        const Color tint = Color::FromBytes(255, 102, 51, 204);  // premultiplied (204, 82, 41, 204)
        canvas.BlitMask(mask, 0, 1, tint);
        for (int i = 0; i < width; ++i) {
            const Rgba& b = before[i];
            const Rgba& p = src[i];
            // round255 divides by 255 to the nearest whole number without floats: 127 gives 509 /
            // 510 = 0 and 128 gives 511 / 510 = 1.
            const int inv = 255 - p.a;
            const Rgba blit{p.r + round255(b.r * inv), p.g + round255(b.g * inv), p.b + round255(b.b * inv),
                            255};
            ExpectNear(At(s.get(), i, 0), blit, 0, "image");
            const int k = alphas[i % 13];
            // The tint is scaled by the coverage and rounded before it is blended. With a
            // tolerance of 0 the order of the two roundings matters, so the canvas has to round in
            // the same places.
            const Rgba c{round255(204 * k), round255(82 * k), round255(41 * k), round255(204 * k)};
            const Rgba masked{c.r + round255(b.r * (255 - c.a)), c.g + round255(b.g * (255 - c.a)),
                              c.b + round255(b.b * (255 - c.a)), 255};
            ExpectNear(At(s.get(), i, 1), masked, 0, "mask");
        }
    }
}

// The layouts differ in where each channel sits, and the last has no alpha channel, so a fixed
// channel order in the canvas would fail here.
INSTANTIATE_TEST_SUITE_P(Formats, PixelCanvasLayouts,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGB888));

TEST(PixelCanvasTest, TranslucentRowsMatchOnePixelAtATime) {
    // The four-pixel path and the one-pixel tail must give the same bytes for every start colour.
    SurfacePtr s = MakeSurface(257, 1, SDL_PIXELFORMAT_ARGB8888);
    PixelCanvas canvas;
    canvas.Attach(s.get());
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < 257; ++i) {
        // The casts wrap at 256, so the last pixel has the same colour as the first. As 257 is 64
        // * 4 + 1, that colour goes through both the four-pixel steps and the tail.
        px[i] = canvas.Pack(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255);
    }
    canvas.Fill({0, 0, 257, 1}, Color::FromBytes(10, 20, 30, 77));
    // Premultiplied (3, 6, 9) over the old colour times 178 / 255, rounded to nearest.
    const auto over = [](int src, int dst) { return src + (2 * dst * 178 + 255) / 510; };
    // For example, a red of 255 becomes 3 + (2 * 255 * 178 + 255) / 510 = 3 + 178 = 181. The
    // comparison is exact, so an error of one in either path shows.
    for (int i = 0; i < 257; ++i) {
        const Rgba got = At(s.get(), i, 0);
        EXPECT_EQ(got.r, over(3, i % 256)) << i;
        EXPECT_EQ(got.g, over(6, (255 - i) & 0xFF)) << i;
        EXPECT_EQ(got.b, over(9, (i * 7) & 0xFF)) << i;
        EXPECT_EQ(got.a, 255) << i;
    }
}

TEST(PixelCanvasTest, DrawingKeepsInsideTheClipAndTheSurface) {
    SurfacePtr s = MakeSurface(8, 8, SDL_PIXELFORMAT_ARGB8888);
    PixelCanvas canvas;
    canvas.Attach(s.get());
    canvas.Fill({0, 0, 8, 8}, Color::black());
    canvas.SetClip({2, 2, 3, 3});
    // The rectangle goes past the surface on all sides, but only the clip's columns and rows 2 to
    // 4 may change: 3 * 3 = 9 pixels.
    canvas.Fill({-5, -5, 20, 20}, Color::white());
    int white = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(At(s.get(), x, y).r, inside ? 255 : 0) << x << "," << y;
            white += At(s.get(), x, y).r == 255;
        }
    }
    EXPECT_EQ(white, 9);
    canvas.SetClip({6, 6, 0, 0});  // empty: nothing at all
    canvas.Fill({0, 0, 8, 8}, Color::red());
    // The pixel at the empty clip's corner is still black, so a size of zero does not mean "no
    // clip".
    EXPECT_EQ(At(s.get(), 6, 6).r, 0);
    canvas.ResetClip();
    PixelImage image{2, 2, std::vector<std::uint32_t>(4, canvas.Pack(0, 0, 255, 255))};
    canvas.Blit(image, 7, 7);  // three of its pixels fall off the surface
    EXPECT_EQ(At(s.get(), 7, 7).b, 255);
    // Entirely outside the surface on both axes, so it must return without touching memory.
    canvas.Blit(image, 100, -100);
}

TEST(PixelCanvasTest, RefusesLayoutsItCannotDrawInto) {
    // At 16 bits a pixel, writing 32-bit values would run past the end of each row.
    SurfacePtr rgb565(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(PixelCanvas::Supports(rgb565.get()));
    EXPECT_FALSE(PixelCanvas::Supports(nullptr));
    PixelCanvas canvas;
    // Attaching a layout that is not supported leaves the canvas detached instead of keeping the
    // surface.
    canvas.Attach(rgb565.get());
    EXPECT_FALSE(canvas.attached());
    canvas.Fill({0, 0, 4, 4}, Color::white());  // detached: a no-op, not a crash
}

}  // namespace
