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
// pixels each target pixel covers; scaling up blends the nearest two, so no source pixel shows as a block. A
// tint is applied to the untinted scaled copy, which stays cached too, so a colour that changes every frame
// costs one pass, not another scaling. Least recently used copies go once the cache holds more than its
// budget.
class SpriteCache {
public:
    struct Request {
        const Texture* texture = nullptr;
        Rect region;  // in texture pixels, y from the top row
        int width = 0;
        int height = 0;
        bool flipX = false;
        bool flipY = false;
        std::uint32_t tint = 0xFFFFFFFFu;  // r, g, b, a bytes from the high byte down
    };

    explicit SpriteCache(std::size_t budgetBytes = std::size_t{64} << 20) : budget_(budgetBytes) {}

    // The scaled, tinted image for the canvas's layout; null for an empty size. The pointer stays valid
    // until the next call.
    const PixelImage* Get(const std::shared_ptr<Texture>& texture, const Request& request,
                          const PixelCanvas& layout);
    // Drops copies of textures that no longer exist.
    void PurgeExpired();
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
    };

    const PixelImage* Insert(const Key& key, const std::shared_ptr<Texture>& texture, PixelImage image);
    const PixelImage* Find(const Key& key);
    void Trim();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
