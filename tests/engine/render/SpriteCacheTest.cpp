// Scaled and tinted copies of sprites: what their pixels hold, when they are reused and when they go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        layout.Attach(target.get());
        // 4x2: a red and a green column pair on top, a transparent bottom row under a blue one.
        texture = std::make_shared<Texture>(4, 2);
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, 0, x < 2 ? Color::red() : Color::green());
            texture->SetPixel(x, 1, x < 2 ? Color::clear() : Color::blue());
        }
    }

    SpriteCache::Request Whole(int w, int h) const {
        SpriteCache::Request r;
        r.texture = texture.get();
        r.region = {0.f, 0.f, 4.f, 2.f};
        r.width = w;
        r.height = h;
        return r;
    }
    struct Channels {
        int r, g, b, a;
    };
    Channels Unpack(std::uint32_t p) const {
        return {int(p >> layout.redShift() & 0xFF), int(p >> layout.greenShift() & 0xFF),
                int(p >> layout.blueShift() & 0xFF), int(p >> layout.alphaShift() & 0xFF)};
    }

    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> target;
    PixelCanvas layout;
    std::shared_ptr<Texture> texture;
    SpriteCache cache;
};

TEST_F(SpriteCacheTest, ScalingAveragesTheCoveredPixelsPremultiplied) {
    const PixelImage* same = cache.Get(texture, Whole(4, 2), layout);
    ASSERT_NE(same, nullptr);
    const Channels red = Unpack(same->pixels[0]);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.a, 255);
    EXPECT_EQ(Unpack(same->pixels[4]).a, 0);

    // Down to 2x1: each pixel averages a 2x2 block; the left one is half red, half nothing.
    const PixelImage* small = cache.Get(texture, Whole(2, 1), layout);
    ASSERT_EQ(small->width, 2);
    const Channels left = Unpack(small->pixels[0]);
    EXPECT_NEAR(left.r, 128, 1);
    EXPECT_NEAR(left.a, 128, 1);
    const Channels right = Unpack(small->pixels[1]);
    EXPECT_NEAR(right.g, 128, 1);
    EXPECT_NEAR(right.b, 128, 1);
    EXPECT_EQ(right.a, 255);

    // Up to 8x4 and mirrored: the left edge shows what was the right.
    SpriteCache::Request flipped = Whole(8, 4);
    flipped.flipX = true;
    const PixelImage* big = cache.Get(texture, flipped, layout);
    EXPECT_EQ(Unpack(big->pixels[0]).g, 255);
    EXPECT_EQ(Unpack(big->pixels[7]).r, 255);
}

TEST_F(SpriteCacheTest, ScalingUpBlendsNeighboursInsideTheRegion) {
    // The red and green pixels in the middle of the top row, four times as wide: a ramp, not two blocks.
    SpriteCache::Request r;
    r.texture = texture.get();
    r.region = {1.f, 0.f, 2.f, 1.f};
    r.width = 8;
    r.height = 1;
    const PixelImage* big = cache.Get(texture, r, layout);
    ASSERT_NE(big, nullptr);
    int blended = 0;
    for (int x = 0; x < 8; ++x) {
        const Channels c = Unpack(big->pixels[x]);
        EXPECT_EQ(c.a, 255);
        EXPECT_NEAR(c.r + c.g, 255, 1);
        if (x > 0) {
            EXPECT_GE(c.g, Unpack(big->pixels[x - 1]).g);
        }
        blended += c.g > 0 && c.g < 255;
    }
    EXPECT_EQ(Unpack(big->pixels[0]).r, 255);
    EXPECT_EQ(Unpack(big->pixels[7]).g, 255);
    EXPECT_GE(blended, 3);

    // The green pair alone: its edge pixel takes nothing of the red one beside the region.
    r.region = {2.f, 0.f, 2.f, 1.f};
    const PixelImage* green = cache.Get(texture, r, layout);
    EXPECT_EQ(Unpack(green->pixels[0]).r, 0);
    EXPECT_EQ(Unpack(green->pixels[0]).g, 255);
}

TEST_F(SpriteCacheTest, TintMultipliesAndKeepsColoursUnderTheirAlpha) {
    SpriteCache::Request r = Whole(4, 2);
    r.tint = 0xFF808080u;  // red kept, green and blue halved, alpha half
    const PixelImage* tinted = cache.Get(texture, r, layout);
    const Channels red = Unpack(tinted->pixels[0]);
    EXPECT_NEAR(red.r, 128, 1);  // premultiplied by the halved alpha
    EXPECT_NEAR(red.a, 128, 1);
    const Channels blue = Unpack(tinted->pixels[6]);
    EXPECT_NEAR(blue.b, 64, 1);
    for (std::uint32_t p : tinted->pixels) {
        const Channels c = Unpack(p);
        EXPECT_LE(std::max({c.r, c.g, c.b}), c.a);
    }
    // The untinted copy is kept beside it, so another tint does not scale again.
    EXPECT_EQ(cache.size(), 2u);
    r.tint = 0x00FF00FFu;
    cache.Get(texture, r, layout);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Get(texture, Whole(4, 2), layout), cache.Get(texture, Whole(4, 2), layout));
    EXPECT_EQ(cache.size(), 3u);
}

TEST_F(SpriteCacheTest, LargeImagesAreTintedWhileBlendedWithTheBitsOfATintedCopy) {
    // A fade over a whole-screen picture: each step's tint would otherwise leave a copy of it.
    const int side = 256;
    static_assert(256 * 256 >= SpriteCache::kLargeImagePixels);
    for (std::uint32_t tint : {0xFFFFFF80u, 0xFFFFFF01u, 0xFF808080u, 0x336699C8u}) {
        SpriteCache cache;
        const SpriteCache::Blend blend = cache.GetForBlend(texture, Whole(side, side), layout);
        SpriteCache::Request r = Whole(side, side);
        r.tint = tint;
        const SpriteCache::Blend tinted = cache.GetForBlend(texture, r, layout);
        EXPECT_EQ(tinted.image, blend.image);
        EXPECT_EQ(tinted.tint, tint);
        EXPECT_EQ(cache.size(), 1u) << "no tinted copy kept";

        std::unique_ptr<SDL_Surface, Free> a(
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
        std::unique_ptr<SDL_Surface, Free> b(
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
        PixelCanvas onTheFly, fromCopy;
        onTheFly.Attach(a.get());
        fromCopy.Attach(b.get());
        for (PixelCanvas* c : {&onTheFly, &fromCopy}) {
            c->Fill({0, 0, side, side}, Color::FromBytes(90, 160, 30));
        }
        onTheFly.SetClip({5, 7, 200, 150});
        fromCopy.SetClip({5, 7, 200, 150});
        onTheFly.BlitTinted(*tinted.image, -3, 2, tinted.tint);
        fromCopy.Blit(*cache.Get(texture, r, layout), -3, 2);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * side), 0) << std::hex << tint;
    }
}

TEST_F(SpriteCacheTest, ChangedTexturesAreScaledAgainAndOldCopiesGo) {
    cache.Get(texture, Whole(4, 2), layout);
    texture->SetPixel(0, 0, Color::blue());
    texture->MarkDirty();
    EXPECT_EQ(Unpack(cache.Get(texture, Whole(4, 2), layout)->pixels[0]).b, 255);

    SpriteCache small(200);  // bytes: room for one 4x2 copy (32 bytes) and a few more
    for (int w = 1; w <= 20; ++w) {
        small.Get(texture, Whole(w, 2), layout);
        EXPECT_LE(small.bytes(), 200u + static_cast<std::size_t>(w) * 2 * 4);
    }
    EXPECT_LT(small.size(), 20u);

    cache.Get(texture, Whole(3, 3), layout);
    texture.reset();
    cache.PurgeExpired();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(SpriteCacheTest, ABandHoldsThoseRowsOfTheWholeCopyAndIdleCopiesGo) {
    const int height = SpriteCache::kBandRows * 2 + 5;
    SpriteCache::Request r = Whole(7, height);
    r.flipY = true;
    r.tint = 0xFF8040C0u;
    const std::vector<std::uint32_t> whole = cache.Get(texture, r, layout)->pixels;
    for (int band = 0; band < 3; ++band) {
        r.band = band;
        const PixelImage* part = cache.Get(texture, r, layout);
        ASSERT_NE(part, nullptr);
        const int rows = band < 2 ? SpriteCache::kBandRows : 5;
        ASSERT_EQ(part->height, rows);
        const auto first = whole.begin() + band * SpriteCache::kBandRows * 7;
        EXPECT_TRUE(std::equal(part->pixels.begin(), part->pixels.end(), first, first + rows * 7)) << band;
    }
    r.band = 3;
    EXPECT_EQ(cache.Get(texture, r, layout), nullptr);

    // Copies asked for within the last frames stay; older ones go.
    const std::size_t all = cache.size();
    cache.NextFrame();
    cache.NextFrame();
    r.band = 0;
    cache.Get(texture, r, layout);
    cache.DropIdle(1);
    EXPECT_EQ(cache.size(), 1u) << "the band asked for, of " << all;
    cache.NextFrame();
    cache.NextFrame();
    cache.DropIdle(1);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(SpriteCacheTest, NothingForAnEmptySizeOrNoTexture) {
    EXPECT_EQ(cache.Get(texture, Whole(0, 3), layout), nullptr);
    EXPECT_EQ(cache.Get(nullptr, Whole(3, 3), layout), nullptr);
}

}  // namespace
