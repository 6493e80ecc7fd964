#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/core/Rect.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Texture.h"

namespace engine {

// Regions of textures scaled to a size in whole pixels, tinted, and kept premultiplied in the target's
// layout, so drawing a sprite seen before is one blend per pixel. Scaling down averages the source
// pixels each target pixel covers; scaling up blends the nearest two, so no source pixel shows as a block.
// A tint is applied to the untinted scaled copy, which stays cached too, so a colour that changes every
// frame costs one pass, not another scaling. A copy may be asked for in bands of kBandRows rows, so a
// large picture of which only a part is drawn (a background under a small change, a map half off screen)
// keeps only that part; a band's pixels are those rows of the whole copy. Least recently used copies go
// once the cache holds more than its budget, and copies not drawn for a while go at DropIdle.
class SpriteCache {
public:
    static constexpr int kBandRows = 64;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

    struct Request {
        const Texture* texture = nullptr;
        Rect region;  // in texture pixels, y from the top row
        int width = 0;
        int height = 0;
        bool flipX = false;
        bool flipY = false;
        std::uint32_t tint = kWhite;  // r, g, b, a bytes from the high byte down
        // -1: the whole copy; else rows [band * kBandRows, (band + 1) * kBandRows) of it, cut at height.
        int band = -1;
    };

    explicit SpriteCache(std::size_t budgetBytes = std::size_t{64} << 20) : budget_(budgetBytes) {}

    // The scaled, tinted image for the canvas's layout; null for an empty size. The pointer stays valid
    // until the next call.
    const PixelImage* Get(const std::shared_ptr<Texture>& texture, const Request& request,
                          const PixelCanvas& layout);
    // What to blend for a request: the image, and the tint still to apply while blending it (white when
    // the image has it). A large image keeps no tinted copies: a fade changes its tint every frame, and a
    // copy for each step costs a pass over the whole image and its memory, where a blend tints only the
    // pixels it draws.
    struct Blend {
        const PixelImage* image = nullptr;
        std::uint32_t tint = kWhite;
    };
    static constexpr long long kLargeImagePixels = 1 << 16;
    Blend GetForBlend(const std::shared_ptr<Texture>& texture, const Request& request, const PixelCanvas& layout);
    // Drops copies of textures that no longer exist.
    void PurgeExpired();
    // One more frame has passed (the age DropIdle counts in).
    void NextFrame() { ++frame_; }
    // Drops the copies not asked for in the last `frames` frames.
    void DropIdle(std::uint64_t frames);
    void Clear();
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::uint64_t texture;
        std::uint32_t version;
        std::uint32_t layout;  // channel positions of the target
        float rx, ry, rw, rh;
        int width, height;
        std::uint32_t tint;
        int band;
        bool flipX, flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<Texture> source;
        PixelImage image;
        std::uint64_t lastUse = 0;
    };

    const PixelImage* Insert(const Key& key, const std::shared_ptr<Texture>& texture, PixelImage image);
    const PixelImage* Find(const Key& key);
    void Trim();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
