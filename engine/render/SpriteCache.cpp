/*
 * Makes scaled, optionally flipped and tinted copies of texture regions in a canvas's pixel layout
 * and keeps them for reuse within a byte budget. A request becomes a key; on a miss the white copy
 * is found or scaled first, and a tinted copy is derived from it. Taps works out the source
 * weights for one axis, and Scale applies them across and then down. The entries form a list with
 * the latest used in front, an index points into that list, and a byte total follows it, so
 * whatever adds or removes an entry must update all three.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// One source pixel along an axis and its share of a target pixel.
struct Tap {
    int index;
    float weight;
};

// For each of `count` target pixels laid over [start, start + length) of the source: the source pixels
// it covers and how much of it each covers (the weights sum to 1). Indices are clamped to the source.
// Scaled up, a target pixel covers less than one source pixel and box averaging would show the source's
// blocks; there it blends the two nearest source pixels by distance instead, within the region, so a
// slice of a nine-slice sprite never reads its neighbour.
void Taps(float start, float length, int count, int sourceSize, bool flip, std::vector<int>& offsets,
          std::vector<Tap>& taps) {
    // The taps of target pixel i are taps[offsets[i]] up to, but not including, taps[offsets[i +
    // 1]], so count + 1 offsets are needed.
    offsets.assign(static_cast<std::size_t>(count) + 1, 0);
    taps.clear();
    const float step = length / static_cast<float>(count);
    const auto clampIndex = [&](int k) { return std::clamp(k, 0, sourceSize - 1); };
    const int first = clampIndex(static_cast<int>(std::floor(start)));
    // Last source pixel the region touches: start 2 and length 3 give 4. The max keeps the range
    // valid for std::clamp when the region is very thin.
    const int last = std::max(first, clampIndex(static_cast<int>(std::ceil(start + length)) - 1));
    for (int i = 0; i < count; ++i) {
        // Flipping only changes which part of the source a target pixel reads; the offsets still
        // rise with i.
        const int o = flip ? count - 1 - i : i;
        const float a = start + step * static_cast<float>(o);
        const float b = a + step;
        if (step < 1.f) {
            // Pixel centres lie at halves, hence the 0.5 shifts. Two source pixels spread over
            // four give centres -0.25, 0.25, 0.75 and 1.25; the outer ones clamp to 0 and 1, and
            // the second blends 0.75 of pixel 0 with 0.25 of pixel 1.
            const float centre =
                std::clamp(a + step * 0.5f - 0.5f, static_cast<float>(first), static_cast<float>(last));
            const int k = std::min(static_cast<int>(centre), last);
            const float f = centre - static_cast<float>(k);
            taps.push_back({k, 1.f - f});
            if (f > 0.f && k < last) {
                taps.push_back({k + 1, f});
            }
            offsets[static_cast<std::size_t>(i) + 1] = static_cast<int>(taps.size());
            continue;
        }
        const int k0 = static_cast<int>(std::floor(a));
        const int k1 = std::max(k0 + 1, static_cast<int>(std::ceil(b)));
        const std::size_t first = taps.size();
        float total = 0.f;
        for (int k = k0; k < k1; ++k) {
            // The overlap of source pixel k with [a, b). Three source pixels on two targets make a
            // step of 1.5: the first target gets overlaps 1 and 0.5, which become 2/3 and 1/3
            // after the division by the total.
            const float w = std::min(b, static_cast<float>(k + 1)) - std::max(a, static_cast<float>(k));
            if (w > 0.f) {
                taps.push_back({clampIndex(k), w});
                total += w;
            }
        }
        // When no overlap is left, one full-weight pixel stands in, so the division below never
        // meets zero and each target pixel has at least one tap.
        if (!(total > 0.f)) {
            taps.resize(first);
            taps.push_back({clampIndex(k0), 1.f});
            total = 1.f;
        }
        for (std::size_t t = first; t < taps.size(); ++t) {
            taps[t].weight /= total;
        }
        offsets[static_cast<std::size_t>(i) + 1] = static_cast<int>(taps.size());
    }
}

inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 128u + ((x + 128u) >> 8)) >> 8;
}

// Area-averaged, premultiplied scaling of an RGBA32 texture region into the layout.
PixelImage Scale(const Texture& texture, const SpriteCache::Request& r, const PixelCanvas& layout) {
    const SDL_Surface* s = texture.surface();
    std::vector<int> xo, yo;
    std::vector<Tap> xt, yt;
    // Taps are laid out for the full target size even when one band is made, so separately made
    // bands meet exactly as in the whole picture.
    Taps(r.region.x, r.region.width, r.width, texture.width(), r.flipX, xo, xt);
    Taps(r.region.y, r.region.height, r.height, texture.height(), r.flipY, yo, yt);
    // The target rows made: all, or one band's.
    const int firstRow = r.band < 0 ? 0 : std::min(r.height, r.band * SpriteCache::kBandRows);
    const int endRow = r.band < 0 ? r.height : std::min(r.height, firstRow + SpriteCache::kBandRows);
    // The source rows these target rows read, so a band scales no others across. The range is not
    // empty: Get refuses a band that starts past the end, and each row has a tap.
    int rowMin = texture.height(), rowMax = -1;
    for (int t = yo[firstRow]; t < yo[endRow]; ++t) {
        rowMin = std::min(rowMin, yt[t].index);
        rowMax = std::max(rowMax, yt[t].index);
    }
    const std::size_t w = static_cast<std::size_t>(r.width);
    // Horizontal pass over the rows the region reads: premultiplied channels, 0..1.
    std::vector<std::array<float, 4>> rows(static_cast<std::size_t>(rowMax - rowMin + 1) * w);
    for (int y = rowMin; y <= rowMax; ++y) {
        const auto* src =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::array<float, 4>* out = rows.data() + static_cast<std::size_t>(y - rowMin) * w;
        for (std::size_t i = 0; i < w; ++i) {
            std::array<float, 4> sum{};
            for (int t = xo[i]; t < xo[i + 1]; ++t) {
                const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(xt[t].index) * 4;
                const float a = static_cast<float>(p[3]) * (1.f / 255.f);
                // Colour is weighted by alpha before averaging, so transparent pixels do not tint
                // their neighbours: opaque red and fully transparent green in equal parts give red
                // 0.5, green 0 and alpha 0.5.
                const float k = xt[t].weight * a * (1.f / 255.f);
                sum[0] += static_cast<float>(p[0]) * k;
                sum[1] += static_cast<float>(p[1]) * k;
                sum[2] += static_cast<float>(p[2]) * k;
                sum[3] += xt[t].weight * a;
            }
            out[i] = sum;
        }
    }
    PixelImage image;
    image.width = r.width;
    image.height = endRow - firstRow;
    image.pixels.resize(w * static_cast<std::size_t>(image.height));
    // Rounds to nearest, so 0.5 becomes 128; the clamp catches sums that float error pushes just
    // past 1.
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    // The layout's shifts once, not a call per pixel.
    const int rShift = layout.redShift(), gShift = layout.greenShift(), bShift = layout.blueShift(),
              aShift = layout.alphaShift();
    // j counts rows of the whole target, as the offsets in yo do, while the image starts at the
    // band's first row.
    for (int j = firstRow; j < endRow; ++j) {
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(j - firstRow) * w;
        for (std::size_t i = 0; i < w; ++i) {
            std::array<float, 4> sum{};
            for (int t = yo[j]; t < yo[j + 1]; ++t) {
                const std::array<float, 4>& v = rows[static_cast<std::size_t>(yt[t].index - rowMin) * w + i];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += v[c] * yt[t].weight;
                }
            }
            const std::uint32_t a = byte(sum[3]);
            // Rounding must never lift a colour above its alpha: the blend relies on it.
            out[i] = std::min(byte(sum[0]), a) << rShift | std::min(byte(sum[1]), a) << gShift |
                     std::min(byte(sum[2]), a) << bShift | a << aShift;
        }
    }
    return image;
}

// Colours a white copy without scaling again. The rows lie back to back, so the whole image goes
// through TintRow as a single run.
PixelImage Tinted(const PixelImage& white, std::uint32_t tint, const PixelCanvas& layout) {
    PixelImage out;
    out.width = white.width;
    out.height = white.height;
    out.pixels.resize(white.pixels.size());
    layout.TintRow(white.pixels.data(), out.pixels.data(), white.pixels.size(), tint);
    return out;
}

}  // namespace

std::size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    // Takes the float's bit pattern, so regions that differ by a fraction of a pixel still feed
    // different values into the hash.
    const auto bits = [](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    mix(k.texture);
    mix(k.version);
    mix(k.layout);
    mix(std::uint64_t{bits(k.rx)} << 32 | bits(k.ry));
    mix(std::uint64_t{bits(k.rw)} << 32 | bits(k.rh));
    // The step through 32 unsigned bits keeps a negative value's sign from spreading into the
    // other half of the word.
    mix(std::uint64_t(std::uint32_t(k.width)) << 32 | std::uint32_t(k.height));
    mix(std::uint64_t{k.tint} << 2 | std::uint64_t{k.flipX} << 1 | std::uint64_t{k.flipY});
    mix(std::uint64_t(std::uint32_t(k.band)));
    return static_cast<std::size_t>(h);
}

// A hit moves to the front, which leaves the least recently used entry at the back for Trim.
// Splicing relinks the node without moving it, so the iterators in the index and image pointers
// already handed out stay valid.
const PixelImage* SpriteCache::Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) {
        return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->lastUse = frame_;
    return &it->second->image;
}

// Expects that the key was just looked up and missed: a second entry under the same key would
// leave the older one in the list with no index entry of its own. The returned pointer lasts until
// its entry is removed.
const PixelImage* SpriteCache::Insert(const Key& key, const std::shared_ptr<Texture>& texture,
                                      PixelImage image) {
    bytes_ += image.pixels.size() * sizeof(std::uint32_t);
    entries_.push_front({key, texture, std::move(image), frame_});
    index_[key] = entries_.begin();
    Trim();
    return &entries_.front().image;
}

void SpriteCache::Trim() {
    // The newest copy stays whatever its size: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        // last refers into the node, so its size and key are used before pop_back destroys it.
        const Entry& last = entries_.back();
        bytes_ -= last.image.pixels.size() * sizeof(std::uint32_t);
        index_.erase(last.key);
        entries_.pop_back();
    }
}

// For a large tinted picture this returns the white copy with the tint still to be applied by the
// caller, so several colours share one copy. Otherwise the image already has its colour and the
// returned tint is white.
SpriteCache::Blend SpriteCache::GetForBlend(const std::shared_ptr<Texture>& texture, const Request& r,
                                            const PixelCanvas& layout) {
    // Widened before multiplying, since 50000 x 50000 would overflow a 32-bit int.
    if (r.tint == kWhite || static_cast<long long>(r.width) * r.height < kLargeImagePixels) {
        return {Get(texture, r, layout), kWhite};
    }
    Request plain = r;
    plain.tint = kWhite;
    return {Get(texture, plain, layout), r.tint};
}

const PixelImage* SpriteCache::Get(const std::shared_ptr<Texture>& texture, const Request& r,
                                   const PixelCanvas& layout) {
    // Also keeps Taps from dividing by a count of zero.
    if (!texture || !texture->surface() || r.width <= 0 || r.height <= 0) {
        return nullptr;
    }
    // One byte per shift, so copies made for different channel orders get different keys: shifts
    // 16, 8, 0 and 24 give 0x18000810.
    const std::uint32_t layoutKey =
        std::uint32_t(layout.redShift()) | std::uint32_t(layout.greenShift()) << 8 |
        std::uint32_t(layout.blueShift()) << 16 | std::uint32_t(layout.alphaShift()) << 24;
    // Every negative band means the whole picture, so they share one key.
    const int band = r.band < 0 ? -1 : r.band;
    if (band >= 0 && band * kBandRows >= r.height) {
        return nullptr;
    }
    // With the texture's version in the key, a copy made from another version is never returned.
    Key key{
        texture->id(), texture->version(), layoutKey, r.region.x, r.region.y, r.region.width, r.region.height,
        r.width,       r.height,           r.tint,    band,       r.flipX,    r.flipY};
    if (const PixelImage* hit = Find(key)) {
        return hit;
    }
    Key whiteKey = key;
    whiteKey.tint = kWhite;
    // This lookup also marks the white copy as used, which keeps it longer for further tints.
    const PixelImage* white = Find(whiteKey);
    if (white == nullptr) {
        Request plain = r;
        plain.tint = kWhite;
        white = Insert(whiteKey, texture, Scale(*texture, plain, layout));
    }
    if (key.tint == whiteKey.tint) {
        return white;
    }
    // Tinted has finished reading the white copy before Insert runs, so it does no harm if the
    // trimming there evicts that copy.
    return Insert(key, texture, Tinted(*white, key.tint, layout));
}

// Entries do not keep their texture alive; this removes the copies whose texture is gone. The
// index entry goes first because its key is read from the node being erased.
void SpriteCache::PurgeExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->source.expired()) {
            bytes_ -= it->image.pixels.size() * sizeof(std::uint32_t);
            index_.erase(it->key);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteCache::DropIdle(std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frames 60 at frame 100, an entry last used at frame 40 stays and one from 39 goes.
        if (frame_ - it->lastUse > frames) {
            bytes_ -= it->image.pixels.size() * sizeof(std::uint32_t);
            index_.erase(it->key);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Ends the life of all image pointers handed out so far; the byte total must return to zero with
// the entries, or Trim would evict too early.
void SpriteCache::Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
