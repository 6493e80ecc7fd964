#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

// An RGBA image in memory, the source of sprites and text. The renderer uploads it on first use and
// again whenever its version changes. A deferred texture knows its size at once and is painted (and
// its memory taken) only when its pixels are first read, so pictures never shown cost nothing.
class Texture {
public:
    // A transparent image of the given size.
    Texture(int width, int height);
    // Takes ownership of the surface, converted to RGBA.
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Painted by paint (into the transparent image) when its pixels are first needed.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<void(Texture&)> paint);

    // Null (and the reason in error) when the file is missing or not an image.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    SDL_Surface* surface() const {
        if (!surface_) {
            Realize();
        }
        return surface_;
    }
    // False while a deferred texture has not been painted (or its pixels painted ahead not yet taken).
    bool painted() const { return surface_ != nullptr; }
    // Starts painting a deferred texture's pixels on a thread of its own, so its first read takes them
    // instead of painting (waiting only for what is left of it); nothing for a texture painted or under
    // way. Its paint must then be safe to run off the main thread: it reads only what it owns.
    void PaintAhead();
    // Whether pixels painted ahead are waiting to be taken at the next read.
    bool paintingAhead() const { return ahead_.valid(); }
    // A deferred texture whose pixels are still the painted ones gives its memory back and paints
    // them again when they are next read; true when it did. Any other texture keeps its pixels.
    bool Release();

    // Pixel access, y counted from the top row. Out-of-range reads give clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Whether every pixel of columns [x0, x1) and rows [y0, y1) (clamped to the image) is opaque. False
    // for an empty range and while a deferred texture has not been painted: asking never paints it.
    // Answers are kept per version, so the renderer may ask for the same regions every frame.
    bool Opaque(int x0, int y0, int x1, int y1) const;
    // Call after writing pixels directly so the uploaded copy is refreshed.
    void MarkDirty() { ++version_; }

private:
    struct DeferredTag {};
    Texture(int width, int height, DeferredTag);
    void Allocate();
    void Realize() const;

    // Mutable so that reading a deferred texture's pixels paints it.
    mutable SDL_Surface* surface_ = nullptr;
    // Kept after painting, so a released texture can paint itself again.
    std::function<void(Texture&)> paint_;
    mutable bool pendingPaint_ = false;
    mutable std::uint32_t paintedVersion_ = 0;
    // The pixels painted ahead, owned by the thread until taken.
    mutable std::future<SDL_Surface*> ahead_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    struct OpaqueAnswer {
        std::uint32_t version;
        int x0, y0, x1, y1;
        bool opaque;
    };
    mutable std::vector<OpaqueAnswer> opaqueAnswers_;
};

}  // namespace engine
