/*
 * Holds RGBA pixels in an SDL surface that may not exist until it is first read. For a deferred
 * texture, surface() leads to Realize, which takes pixels painted ahead on another thread or
 * allocates an image and paints it on the spot. Release drops such pixels again and re-arms the
 * paint. The version number ties this together: it tells whether the pixels are still the painted
 * ones and whether a kept opacity answer still holds.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// Atomic because PaintAhead constructs a scratch texture, which takes an id too, on another
// thread.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Clamps first so the cast stays in range, then rounds to nearest: 0.5 becomes 127.5 + 0.5, so
// 128.
std::uint8_t ToByte(float v) {
    if (v <= 0.f) {
        return 0;
    }
    if (v >= 1.f) {
        return 255;
    }
    return static_cast<std::uint8_t>(v * 255.f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height) : Texture(width, height, DeferredTag{}) {
    Allocate();
}

// Sets the size and id without taking pixel memory. A width or height of zero or less becomes 1.
Texture::Texture(int width, int height, DeferredTag) : id_(NextTextureId()) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Texture::Allocate() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        throw std::runtime_error(std::string("cannot create an image: ") + SDL_GetError());
    }
    SDL_FillRect(surface_, nullptr, 0);
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<void(Texture&)> paint) {
    std::shared_ptr<Texture> t(new Texture(width, height, DeferredTag{}));
    t->paint_ = std::move(paint);
    // With an empty paint nothing is pending, so the first read just gives a transparent image.
    t->pendingPaint_ = t->paint_ != nullptr;
    return t;
}

void Texture::PaintAhead() {
    if (surface_ || !pendingPaint_ || ahead_.valid()) {
        return;
    }
    // Painted into an image of its own: nothing of this texture is touched off the main thread but
    // paint_, which is only read.
    ahead_ = std::async(std::launch::async, [this]() -> SDL_Surface* {
        Texture scratch(width_, height_);
        paint_(scratch);
        // Takes the surface out of scratch, whose destructor then has nothing to free; whoever
        // gets the future's result owns it.
        return std::exchange(scratch.surface_, nullptr);
    });
}

void Texture::Realize() const {
    auto* self = const_cast<Texture*>(this);
    if (ahead_.valid()) {
        SDL_Surface* painted = nullptr;
        try {
            // Waits for the thread if it is still painting. The future is invalid afterwards even
            // when this throws, so the code below paints afresh and the failed attempt is not
            // asked again.
            painted = ahead_.get();
        } catch (...) {
            // A paint that failed off the main thread fails again here, where its caller sees it.
        }
        if (painted) {
            surface_ = painted;
            pendingPaint_ = false;
            paintedVersion_ = version_;
            return;
        }
    }
    // The surface must exist before paint_ runs: its pixel calls go through surface(), which would
    // otherwise enter Realize again.
    self->Allocate();
    if (pendingPaint_) {
        pendingPaint_ = false;
        // The first pixels anyone sees are the painted ones: painting is not a change of version.
        const std::uint32_t version = version_;
        paint_(*self);
        self->version_ = version;
        paintedVersion_ = version;
    }
}

bool Texture::Release() {
    // Pixels are given up only if painting can bring them back. If they were painted at version 0
    // and MarkDirty has since made it 1, they hold later edits that a repaint would lose.
    if (!paint_ || !surface_ || pendingPaint_ || version_ != paintedVersion_) {
        return false;
    }
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    pendingPaint_ = true;
    return true;
}

// Owns the surface from here on: one already in RGBA32 is kept as it is, another is freed once
// converted, whether or not the conversion worked.
Texture::Texture(SDL_Surface* surface) : id_(NextTextureId()) {
    if (!surface) {
        throw std::invalid_argument("no surface");
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
    } else {
        surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!surface_) {
            throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
        }
    }
    width_ = surface_->w;
    height_ = surface_->h;
}

Texture::~Texture() {
    if (ahead_.valid()) {
        try {
            // The thread reads paint_ and the size through this object, so the destructor waits
            // for it here before the members go, then frees the surface nobody took.
            SDL_FreeSurface(ahead_.get());
        } catch (...) {
            // Never taken: nothing to keep.
        }
    }
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) {
            *error = "cannot load image \"" + path + "\": " + IMG_GetError();
        }
        return nullptr;
    }
    return std::make_shared<Texture>(s);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    const auto* row = static_cast<const std::uint8_t*>(surface()->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Clamping comes before the look-up, so requests for columns -5 to 20 and 0 to 20 share one kept
// answer.
bool Texture::Opaque(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (!surface_ || x0 >= x1 || y0 >= y1) {
        return false;
    }
    for (const OpaqueAnswer& a : opaqueAnswers_) {
        if (a.version == version_ && a.x0 == x0 && a.y0 == y0 && a.x1 == x1 && a.y1 == y1) {
            return a.opaque;
        }
    }
    bool opaque = true;
    for (int y = y0; y < y1 && opaque; ++y) {
        // Rows are stepped by pitch, the surface's bytes per row, which may be more than width
        // times 4.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
            if (p[3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    // A few regions per texture (a sliced panel has nine); a texture asked about many more starts over.
    constexpr std::size_t kKeptAnswers = 16;
    if (opaqueAnswers_.size() >= kKeptAnswers) {
        opaqueAnswers_.clear();
    }
    opaqueAnswers_.push_back({version_, x0, y0, x1, y1, opaque});
    return opaque;
}

// Writing leaves the version alone, so that a batch of writes needs one MarkDirty at its end.
// Until then Opaque may answer from before the writes, and Release still takes the pixels for the
// painted ones.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    auto* row = static_cast<std::uint8_t*>(surface()->pixels) + y * surface_->pitch;
    std::uint8_t* p = row + x * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace engine
