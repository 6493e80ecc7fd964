/*
 * Draws a scene into a CPU surface, repainting only the parts that differ from the frame before.
 * RenderFrame prepares the enabled renderers, and RecordScene runs their Draw calls, in which the
 * drawing methods append hashed, bounded commands instead of painting. FindDirty compares these
 * with the last frame's and picks the areas to repaint, sometimes with a block of pixels to move.
 * ReplayScene then runs the commands clipped to those areas, and Present shows them in the window.
 * The canvas and SDL's software renderer paint into one surface, so both must carry the same clip.
 * MakeTarget has to succeed first; without a surface, frames only prepare.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

namespace {
// Counts text masks, not bytes. TextTexture drops the least recently used ones beyond this number.
constexpr std::size_t kTextCacheCapacity = 4096;
// Frames between purges of what the frames no longer use.
constexpr int kPurgeFrames = 120;
// Copies of pictures not drawn for this many frames go: longer than the loops of animations that
// change a picture's size (a pulsing button's sizes come round again).
constexpr int kIdleFrames = 300;
#ifdef __GLIBC__
// 4 MiB. PurgeTextures asks for a heap trim only when dropping idle copies freed at least this
// much, so that small purges do not pay for one.
constexpr std::size_t kTrimBytes = std::size_t{4} << 20;
#endif
// Upright sprites larger than this many times the target are drawn by SDL instead of cached.
constexpr long long kMaxCachedTargets = 4;

// Clamps first, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128, and 1.7 gives 255.
// Tests for opacity go through this too, so an alpha of 0.999 counts as 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// The tolerance is a hundredth of a pixel, which absorbs float error in corners computed from
// transforms.
bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// Edges of drawn images snap to the nearest pixel boundary; neighbours snapped alike never gap.
int Snap(float v) {
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. Rounding away from
    // zero would treat the two sides differently, and an image could then change size by a pixel
    // while moving across the target's edge.
    return static_cast<int>(std::floor(v + 0.5f));
}

// Packs the colour with red in the top byte and alpha in the lowest. Colours that round to the
// same four bytes give the same value, so they can share one tinted copy in the sprite cache.
std::uint32_t TintBytes(Color c) {
    return std::uint32_t{Byte(c.r)} << 24 | std::uint32_t{Byte(c.g)} << 16 | std::uint32_t{Byte(c.b)} << 8 |
           Byte(c.a);
}

// A running hash of what a frame draws. Not for adversarial input: it tells frames apart.
class FrameHasher {
public:
    // Holds a reference, so every Add writes straight into the caller's hash. A second hasher on
    // the same field carries on where the first stopped, which Place relies on.
    explicit FrameHasher(std::uint64_t& h) : h_(h) {}
    // The rotation makes order count, so the pairs (1, 2) and (2, 1) hash differently. Adding zero
    // to a hash of zero leaves it zero; the command recorders therefore start with a nonzero tag
    // for the kind.
    void Add(std::uint64_t v) { h_ = (std::rotl(h_, 5) ^ v) * 0x517cc1b727220a95ULL; }
    void Add(std::uint32_t v) { Add(std::uint64_t{v}); }
    void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
    // Compares floats by their bits. 0 and -0 hash differently, which at worst repaints something
    // that looks the same.
    void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(std::string_view text) { Add(std::uint64_t{std::hash<std::string_view>{}(text)}); }

private:
    std::uint64_t& h_;
};

// The list is kept short because ReplayArea walks the whole command list once for every rectangle
// in it.
constexpr std::size_t kMaxDirtyRects = 8;
// What walking the commands once more for another area costs, as a share of the target drawn.
constexpr long long kAreaCostShare = 64;

// The whole pixels inside a rectangle.
PixelRect InnerPixels(const Rect& r) {
    // Rounds inwards, the opposite of ClipPixels: x 0.5 and width 3 give pixels 1 and 2, where
    // ClipPixels gives 0 to 3. Use it to claim that pixels are wholly covered. A rectangle thinner
    // than a pixel may hold none, hence the clamp to 0.
    const int x0 = int(std::ceil(r.x)), y0 = int(std::ceil(r.y));
    const int x1 = int(std::floor(r.x + r.width)), y1 = int(std::floor(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An OpenGL renderer over a rasteriser that runs on the CPU (no GPU, as under a virtual display) says
// it is accelerated; its renderer string tells.
bool OpenGlRunsInSoftware(const SDL_RendererInfo& info) {
    // Compares six characters, so SDL's "opengles2" driver matches as well as "opengl". Without a
    // current GL context the renderer string cannot be asked for, and the answer is no.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // The value of GL_RENDERER, written out so that no OpenGL header is needed. The function
    // itself is looked up through SDL, which avoids linking against an OpenGL library.
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) {
        return false;
    }
    // A substring match, because drivers put versions and other details around these names.
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (std::strstr(name, software)) {
            return true;
        }
    }
    return false;
}

// Whether the machine has a graphics device a GPU renderer could use. Without one SDL would load an
// OpenGL driver only to find that it rasterises on the CPU, and its libraries (tens of MiB) stay
// mapped for the rest of the run.
bool GpuDevicePresent() {
#ifdef __linux__
    // With the error code, a missing /dev/dri gives an empty walk instead of an exception, and the
    // check goes on to the NVIDIA device node below.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    // Other platforms are not probed. AttachWindow still inspects the renderer it gets and drops
    // it when it runs in software.
    return true;
#endif
}

// The corners run bottom left, bottom right, top right, top left. Checking both the level and the
// upright edges rejects a sprite turned by 90 degrees, whose first edge is upright, while a
// mirrored one still passes; callers find the mirroring from the corner order.
bool AxisAligned(const Quad& q) {
    return Near(q.p[0].y, q.p[1].y) && Near(q.p[2].y, q.p[3].y) && Near(q.p[0].x, q.p[3].x) &&
           Near(q.p[1].x, q.p[2].x);
}

// Whole pixels that drawing over the box may touch: a pixel of slack for snapping and edge blending.
PixelRect BoundsOf(float minX, float minY, float maxX, float maxY) {
    // Written as negated comparisons so that a NaN edge fails them too. The empty result counts as
    // off screen, so such a drawing is not recorded.
    if (!(minX <= maxX) || !(minY <= maxY)) {
        return {};
    }
    // Keeps the casts to int, and later sums such as x + width, within the range of int for very
    // distant drawings.
    constexpr float kLimit = 1e7f;
    // Example: 10.2 to 19.7 becomes 8 to 22. Bounds that are too large only cost some repainting;
    // bounds that are too small would leave stale pixels behind.
    const int x0 = int(std::floor(std::clamp(minX, -kLimit, kLimit))) - 2;
    const int y0 = int(std::floor(std::clamp(minY, -kLimit, kLimit))) - 2;
    const int x1 = int(std::ceil(std::clamp(maxX, -kLimit, kLimit))) + 2;
    const int y1 = int(std::ceil(std::clamp(maxY, -kLimit, kLimit))) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The upright box around a quad's corners.
struct QuadBox {
    // ExecTexture unpacks these fields by position, so their order must stay as it is.
    float minX, minY, maxX, maxY;
    explicit QuadBox(const Quad& q) : minX(q.p[0].x), minY(q.p[0].y), maxX(q.p[0].x), maxY(q.p[0].y) {
        for (const Vector2& p : q.p) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
};

PixelRect BoundsOf(const Quad& q) {
    const QuadBox b(q);
    return BoundsOf(b.minX, b.minY, b.maxX, b.maxY);
}

// Glyph masks may reach past a line's advance and height (overhangs, outlines): a font size of slack.
PixelRect TextBounds(const TextLayout& layout, const Rect& box, TextAnchor anchor, int outline) {
    // Text taller than its box starts above it: a box 20 high, text 30 high and an anchor factor
    // of 0.5 give a top 5 pixels above the box. The result therefore takes in both the box and the
    // text.
    const float top = box.y + (box.height - layout.height()) * AnchorY(anchor);
    float minX = box.x, maxX = box.x + box.width;
    for (const TextLine& line : layout.lines()) {
        const float x0 = box.x + (box.width - line.width) * AnchorX(anchor);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x0 + line.width);
    }
    // Example: size 16 with an outline of 2 pads by 20 pixels on each side.
    const float pad = float(layout.pixelSize() + outline + 2);
    return BoundsOf(minX - pad, std::min(box.y, top) - pad, maxX + pad,
                    std::max(box.y + box.height, top + layout.height()) + pad);
}

// Areas that do not meet give a size of 0 at a position that means nothing, so callers must test
// the size before using the result.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A clip inside its parent, as drawing nests them.
Rect Intersect(const Rect& p, const Rect& c) {
    const float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
    const float x1 = std::min(c.x + c.width, p.x + p.width), y1 = std::min(c.y + c.height, p.y + p.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Takes both inputs as non-empty: an empty one would still stretch the result to its position.
// AddDirty filters empty rectangles out before it gets here.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The coverage of white text rendered by SDL_ttf.
AlphaMask MaskOf(const SDL_Surface* s) {
    AlphaMask m;
    m.width = s->w;
    m.height = s->h;
    m.alpha.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch, since a surface may pad them beyond width times bytes per
        // pixel.
        const auto* row =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t px = 0;
            // Copies just the pixel's own bytes into a zeroed word. Reading a whole 32-bit value
            // directly could run past the row or be misaligned when a pixel has fewer than four
            // bytes.
            std::memcpy(&px, row + static_cast<std::ptrdiff_t>(x) * f->BytesPerPixel, f->BytesPerPixel);
            // A format without an alpha channel has no coverage to read, so its pixels count as
            // fully covered.
            m.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + x] =
                f->Amask ? static_cast<std::uint8_t>((px & f->Amask) >> f->Ashift) : 255;
        }
    }
    return m;
}
}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    // Must come before the window renderer goes: SDL destroys a renderer's textures along with it,
    // and FreeTarget still has to destroy windowTexture_.
    FreeTarget();
    if (windowRenderer_) {
        SDL_DestroyRenderer(windowRenderer_);
    }
}

// Takes down whatever depends on the target, dependants first: SDL textures before their renderer,
// and the canvas and renderer before the surface they draw into. It may be called when there is no
// target, and MakeTarget also uses it to clean up after a failure.
void Renderer::FreeTarget() {
    for (auto& [id, t] : textures_) {
        if (t.texture) {
            SDL_DestroyTexture(t.texture);
        }
    }
    textures_.clear();
    sprites_.Clear();  // copies are in the old target's layout
    canvas_.Attach(nullptr);
    if (windowTexture_) {
        SDL_DestroyTexture(windowTexture_);
        windowTexture_ = nullptr;
    }
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    // A surface obtained from SDL_GetWindowSurface belongs to the window and must not be freed
    // here.
    if (surface_ && ownsSurface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = nullptr;
    ownsSurface_ = true;
    // The next surface does not hold the last frame, so nothing on it can be kept: the frame is
    // drawn whole, and no earlier pixels may be moved as a scroll.
    forceRedraw_ = true;
    printsValid_ = false;
}

// Replaces the target. On failure there is no surface, drawing calls return early, and width_ and
// height_ keep their earlier values. An error text is written only when the caller passes a
// string.
bool Renderer::MakeTarget(int width, int height, std::string* error) {
    FreeTarget();
    if (width <= 0 || height <= 0) {
        if (error) {
            *error = "target size must be positive";
        }
        return false;
    }
    if (window_ && !windowRenderer_) {
        // No GPU: draw into the window's surface itself. Only when it has the window's size, though:
        // screen points (input, cameras) are window points, so a high-density surface is drawn at
        // the window's size and scaled into it.
        SDL_Surface* windowSurface = SDL_GetWindowSurface(window_);
        if (!windowSurface) {
            if (error) {
                *error = std::string("cannot draw into the window: ") + SDL_GetError();
            }
            return false;
        }
        // The window's present size replaces the size asked for. The two can differ when Present
        // calls this after a resize that has not reached Resize yet.
        SDL_GetWindowSize(window_, &width, &height);
        if (windowSurface->w == width && windowSurface->h == height && PixelCanvas::Supports(windowSurface)) {
            surface_ = windowSurface;
            ownsSurface_ = false;
        }
    }
    // Reached without a window, with a window renderer, or when the window's own surface does not
    // fit. The format has 4 bytes a pixel, the step that MovePixels, Present and PixelAt use.
    if (!surface_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (surface_) {
        // The renderer and the canvas share this surface: most drawing goes through the canvas,
        // while geometry and oversized sprites go through SDL.
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        canvas_.Attach(surface_);
    }
    if (!surface_ || !sdl_) {
        if (error) {
            *error = std::string("cannot make a drawing surface: ") + SDL_GetError();
        }
        FreeTarget();
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    width_ = width;
    height_ = height;
    if (windowRenderer_) {
        // Streaming, because changed areas are uploaded frame after frame. If it cannot be made,
        // the target still counts as made, and Present shows nothing.
        windowTexture_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    return true;
}

bool Renderer::CreateHeadless(int width, int height, std::string* error) {
    // With no window attached, the surface is the renderer's own and Present returns at once;
    // frames are read with PixelAt, ScreenPixel or SavePng.
    return MakeTarget(width, height, error);
}

bool Renderer::AttachWindow(SDL_Window* window, std::string* error) {
    if (!window) {
        if (error) {
            *error = "no window";
        }
        return false;
    }
    // The old target goes first, because its window texture belongs to the window renderer
    // destroyed next.
    FreeTarget();
    if (windowRenderer_) {
        SDL_DestroyRenderer(windowRenderer_);
    }
    windowRenderer_ = nullptr;
    window_ = window;
    // Without a device no accelerated renderer is tried, and windowRenderer_ stays null, which
    // makes MakeTarget use the window's surface.
    if (GpuDevicePresent()) {
        windowRenderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    SDL_RendererInfo info{};
    if (windowRenderer_ && (SDL_GetRendererInfo(windowRenderer_, &info) != 0 ||
                            (info.flags & SDL_RENDERER_SOFTWARE) || OpenGlRunsInSoftware(info))) {
        // A renderer without a GPU would only upload and copy our frame once more.
        SDL_DestroyRenderer(windowRenderer_);
        windowRenderer_ = nullptr;
    }
    // The hint has to be set before MakeTarget first asks for the window's surface, since SDL
    // decides then how that surface reaches the screen.
    if (!windowRenderer_) {
        // Use the window's surface, and keep SDL from showing it through a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!MakeTarget(w, h, error)) {
        window_ = nullptr;
        return false;
    }
    return true;
}

// Without a target only the size is noted, so preparation can still lay things out for it. If the
// new target cannot be made, the error is reported and later frames prepare without drawing.
void Renderer::Resize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    if (!surface_) {
        SetScreenSize(width, height);
        return;
    }
    std::string error;
    if (!MakeTarget(width, height, &error)) {
        engine_.ReportError("renderer resize", std::make_exception_ptr(std::runtime_error(error)));
    }
}

void Renderer::SetScreenSize(int width, int height) {
    // Ignored once there is a surface, since width_ and height_ must then match it: clipping and
    // pixel addresses are worked out from them.
    if (!surface_ && width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

// ---- registration -------------------------------------------------------------------------------

std::uint64_t Renderer::Register(SortedRenderer* r) {
    // The numbers rise with registration and are not reused. enabled_ is kept sorted by them, and
    // they are the last tie-break in the drawing order. NoteEnabled and PrepareRenderers count on
    // sequence() giving this number back. A new renderer is not listed as enabled until
    // NoteEnabled says so.
    renderers_.push_back(r);
    return nextSequence_++;
}

void Renderer::Unregister(SortedRenderer* r) {
    // Also takes the renderer out of enabled_, and the change count that this raises tells a
    // running PrepareRenderers walk to find its place again. The renderer must still be alive
    // here, as its sequence number is read.
    std::erase(renderers_, r);
    NoteEnabled(r, false);
}

namespace {
// Gives either the renderer with this number or the place where it would be inserted; the list
// must be sorted by sequence.
auto FirstFrom(std::vector<SortedRenderer*>& list, std::uint64_t sequence) {
    return std::lower_bound(list.begin(), list.end(), sequence,
                            [](const SortedRenderer* r, std::uint64_t s) { return r->sequence() < s; });
}
}  // namespace

// Calling it again with the same state does nothing. The counter goes up only when the list really
// changes, so PrepareRenderers can tell whether its index still holds.
void Renderer::NoteEnabled(SortedRenderer* r, bool enabled) {
    auto it = FirstFrom(enabled_, r->sequence());
    const bool listed = it != enabled_.end() && *it == r;
    if (enabled == listed) {
        return;
    }
    if (enabled) {
        enabled_.insert(it, r);
    } else {
        enabled_.erase(it);
    }
    ++enabledChanges_;
}

void Renderer::Register(Camera* c) {
    cameras_.push_back(c);
}

void Renderer::Unregister(Camera* c) {
    std::erase(cameras_, c);
}

// ---- frame --------------------------------------------------------------------------------------

void Renderer::PrepareRenderers() {
    // A renderer may enable, disable, create or destroy others while preparing (or prepare all again):
    // the walk goes on from its place in the list as it is then, so one enabled before its turn is
    // prepared and one gone is not; one made meanwhile waits for the next walk.
    const std::uint64_t end = nextSequence_;
    std::uint64_t changes = enabledChanges_;
    std::size_t i = 0;
    while (i < enabled_.size() && enabled_[i]->sequence() < end) {
        SortedRenderer* r = enabled_[i];
        // Copied before the call, because the renderer may be destroyed while it prepares and must
        // not be read afterwards.
        const std::uint64_t sequence = r->sequence();
        if (r->isActiveAndEnabled()) {
            engine_.Call(r, "PrepareFrame", [&] { r->PrepareFrame(width_, height_); });
        }
        if (enabledChanges_ == changes) {
            ++i;
        } else {
            changes = enabledChanges_;
            // Example: the list holds 3, 5 and 8, and preparing 5 destroys 3. Index 2 would now be
            // past the end and 8 would be missed; searching from 6 finds 8 at index 1.
            i = static_cast<std::size_t>(FirstFrom(enabled_, sequence + 1) - enabled_.begin());
        }
    }
}

void Renderer::OnRender() {
    if (!surface_) {
        PrepareRenderers();
        return;
    }
    RenderFrame();
}

void Renderer::RenderFrame() {
    PrepareRenderers();
    // Preparing can call back into the renderer, and a Resize that failed there leaves no surface.
    if (!surface_) {
        return;
    }
    const bool changed = RecordScene();
    // What changes from here on is new to the next walk.
    engine_.NextChangeEpoch();
    // An unchanged frame costs only the recording and the comparison; the surface and the window
    // keep what they show.
    if (changed) {
        ReplayScene();
        Present();
    }
    // The next comparison does not need the commands: FindDirty has already copied their kinds,
    // hashes and bounds into drawn_.
    commands_.clear();  // drops the frame's texture references
    sprites_.NextFrame();
    if (++framesSincePurge_ >= kPurgeFrames) {
        framesSincePurge_ = 0;
        PurgeTextures();
    }
}

std::vector<PixelRect> Renderer::Shown() const {
    // Areas of the surface that changed in this frame. Moved pixels were not repainted, but they
    // differ from what the window shows, so the scrolled block is added to the dirty rectangles.
    std::vector<PixelRect> shown = dirty_;
    if (scrolling_) {
        shown.push_back(scroll_.moved);
    }
    return shown;
}

void Renderer::Present() {
    if (!window_) {
        return;
    }
    if (windowRenderer_) {
        if (windowTexture_) {
            // The texture still holds the frame before, so uploading the changed areas brings it
            // up to date. The whole texture is then copied, because a renderer's back buffer need
            // not keep its contents after a present.
            for (const PixelRect& d : Shown()) {
                const SDL_Rect r{d.x, d.y, d.width, d.height};
                const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels) +
                                     static_cast<std::ptrdiff_t>(d.y) * surface_->pitch + d.x * 4;
                SDL_UpdateTexture(windowTexture_, &r, pixels, surface_->pitch);
            }
            SDL_RenderClear(windowRenderer_);
            SDL_RenderCopy(windowRenderer_, windowTexture_, nullptr, nullptr);
            SDL_RenderPresent(windowRenderer_);
        }
        return;
    }
    if (ownsSurface_) {
        // The window's surface has a layout or a size we do not draw into: convert the frame into it.
        SDL_Surface* windowSurface = SDL_GetWindowSurface(window_);
        if (!windowSurface || SDL_BlitScaled(surface_, nullptr, windowSurface, nullptr) != 0) {
            return;
        }
    }
    std::vector<SDL_Rect> rects;
    for (const PixelRect& d : Shown()) {
        rects.push_back({d.x, d.y, d.width, d.height});
    }
    // After a conversion the whole window surface is new, and the rectangles are in our pixels
    // rather than the window's, so everything is updated. When we draw into the window's surface
    // directly, the changed rectangles are enough.
    const int shown = ownsSurface_ ? SDL_UpdateWindowSurface(window_)
                                   : SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    if (shown != 0) {
        // The surface went with a resize not yet handed to Resize: take the new one for the next frame.
        std::string error;
        if (!MakeTarget(width_, height_, &error)) {
            engine_.ReportError("renderer present", std::make_exception_ptr(std::runtime_error(error)));
        }
    }
}

bool Renderer::RecordScene() {
    commands_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
    // Only the count is reset. recordedLayouts_ keeps its entries, and DrawText writes over them
    // before it adds new ones.
    layoutCount_ = 0;
    recordedClipDepth_ = 0;
    recordClips_.clear();
    partialUnsafe_ = false;
    recording_ = true;
    struct Key {
        // Compared field by field: layer, then order, then depth with the larger z first, then
        // registration. The sequence is unique, so no two renderers tie and the order cannot
        // change from frame to frame by chance.
        int layer;
        int order;
        float z;
        std::uint64_t seq;
    };
    // group: where the renderer stands among all; own: its place among those sorting with the same one.
    struct Item {
        SortedRenderer* r;
        Key group;
        bool grouped;
        Key own;
    };
    auto before = [](const Key& a, const Key& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.z != b.z)
            return a.z > b.z;  // farther first
        return a.seq < b.seq;
    };
    // Example: a group of order 5 has members of order 0 and 9. Both stand at 5 among outsiders,
    // so a free renderer of order 7 on the same layer is drawn after both; between themselves they
    // go by 0 and 9.
    auto byOrder = [&before](const Item& a, const Item& b) {
        if (before(a.group, b.group))
            return true;
        if (before(b.group, a.group))
            return false;
        if (a.grouped != b.grouped)
            return b.grouped;  // the group's own renderer first
        return before(a.own, b.own);
    };
    // Overlays take a depth of 0, so their z position does not affect their order.
    auto keyOf = [this](SortedRenderer* r, bool overlay) {
        return Key{sortingLayers_.ValueOf(r->sortingLayerName()), r->sortingOrder(),
                   overlay ? 0.f : r->transform()->position().z, r->sequence()};
    };
    auto itemOf = [&keyOf](SortedRenderer* r, bool overlay) {
        const Key own = keyOf(r, overlay);
        SortedRenderer* group = r->sortingGroup();
        return group ? Item{r, keyOf(group, overlay), true, own} : Item{r, own, false, own};
    };
    auto draw = [&](std::vector<Item>& items, const Camera* cam) {
        std::sort(items.begin(), items.end(), byOrder);
        RenderContext ctx{*this, cam, width_, height_};
        for (const Item& it : items) {
            engine_.Call(it.r, "Draw", [&] { it.r->Draw(ctx); });
            // A Draw that ended with clips still pushed would cut off every renderer after it. The
            // recorded reset brings the replay back to its outermost clip, and the recording state
            // is put back to match.
            if (recordedClipDepth_ != 0) {
                recordClips_.clear();
                FrameHasher{Record(DrawCommand::Kind::ResetClip).hash}.Add(8);
                recordedClipDepth_ = 0;
            }
        }
    };

    std::vector<Camera*> cams;
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) {
            cams.push_back(c);
        }
    }
    // Lower depth is drawn first, and cameras of equal depth keep the order in which they were
    // registered.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Black under everything, unless the first camera clears the whole target anyway.
    const PixelRect whole{0, 0, width_, height_};
    auto fillWhole = [&](Color c) {
        DrawCommand& cmd = Record(DrawCommand::Kind::FillPixels);
        cmd.rect = {float(whole.x), float(whole.y), float(whole.width), float(whole.height)};
        cmd.color = c;
        cmd.bounds = whole;
        FrameHasher h{cmd.hash};
        h.Add(7);
        h.Add(c);
        h.Add(whole.width);
        h.Add(whole.height);
        // Placed at the origin like other commands, so that the scroll search can compare it by
        // shape and position.
        Place(cmd, whole.x, whole.y);
    };
    if (cams.empty() || cams.front()->clearFlags() != Camera::ClearFlags::SolidColor) {
        fillWhole(Color::black());
    }
    std::vector<Item> items;
    items.reserve(enabled_.size());
    for (Camera* cam : cams) {
        if (cam->clearFlags() == Camera::ClearFlags::SolidColor) {
            // The alpha is forced to 1 so that nothing of an earlier camera shows through, and so
            // that OpaqueArea can count the fill as hiding what lies beneath it.
            fillWhole(cam->backgroundColor().WithAlpha(1.f));
        }
        items.clear();
        for (SortedRenderer* r : enabled_) {
            if (r->IsOverlay() || r->IsDrawnByParent() || !r->isActiveAndEnabled()) {
                continue;
            }
            const Camera* target = r->TargetCamera();
            // A renderer tied to a camera is drawn by that one alone, without the layer test.
            // Others are drawn by each camera that sees their layer, so one renderer may record
            // its commands several times in a frame.
            if (target ? target != cam : !cam->Sees(r->gameObject()->layer())) {
                continue;
            }
            items.push_back(itemOf(r, false));
        }
        draw(items, cam);
    }
    // Overlays come after every camera has drawn, so they lie on top of the whole picture, and
    // their Draw gets a null camera.
    items.clear();
    for (SortedRenderer* r : enabled_) {
        if (r->IsOverlay() && !r->IsDrawnByParent() && r->isActiveAndEnabled()) {
            items.push_back(itemOf(r, true));
        }
    }
    draw(items, nullptr);
    recording_ = false;
    return FindDirty();
}

bool Renderer::IsClipKind(DrawCommand::Kind k) {
    return k == DrawCommand::Kind::PushClip || k == DrawCommand::Kind::PopClip || k == DrawCommand::Kind::ResetClip;
}

// Fills dirty_ with the areas to repaint, decides whether part of the old frame can be moved
// instead, and keeps this frame's summary for the next comparison. Returns false when no pixel
// needs to change.
bool Renderer::FindDirty() {
    dirty_.clear();
    const PixelRect whole{0, 0, width_, height_};
    bool full = forceRedraw_ || partialUnsafe_;
    auto isClip = [](DrawCommand::Kind k) {
        return k == DrawCommand::Kind::PushClip || k == DrawCommand::Kind::PopClip ||
               k == DrawCommand::Kind::ResetClip;
    };
    auto add = [&](const PixelRect& r) {
        // Once the whole target is to be drawn, single areas no longer matter.
        if (!full && r.width > 0 && r.height > 0) {
            AddDirty(r);
        }
    };
    auto differs = [&](const DrawnCommand& was, const DrawCommand& now) {
        if (was.hash == now.hash && was.kind == now.kind) {
            return;
        }
        // A change in the nesting of clips changes what every later command may touch.
        if (was.kind != now.kind && (isClip(was.kind) || isClip(now.kind))) {
            full = true;
            return;
        }
        // The old bounds are repainted to erase what was there, the new ones to show what is there
        // now. For a clip whose rectangle changed, both rectangles are needed as well, since what
        // lies inside either may appear or vanish.
        add(was.bounds);
        add(now.bounds);
    };
    const std::size_t n = commands_.size();
    const std::size_t m = drawn_.size();
    // With equal counts, commands are paired by index, so a sprite that moved or changed colour
    // dirties only its own bounds.
    if (!full && n == m) {
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < n; ++i) {
            if (drawn_[i].hash != commands_[i].hash || drawn_[i].kind != commands_[i].kind) {
                changed.push_back(i);
            }
        }
        // A change under an opaque picture drawn later (a pulse on the map under a dialog's panel)
        // shows nothing: the pixels come out the same without drawing it again.
        const Hidden hidden = HiddenChanges(changed);
        for (std::size_t k = 0; k < changed.size() && !full; ++k) {
            const std::size_t i = changed[k];
            if (hidden.was[k] && hidden.now[k]) {
                continue;
            }
            differs(drawn_[i], commands_[i]);
        }
    } else if (!full) {
        // Commands came or went: what lies between the common start and the common end changed.
        std::size_t head = 0;
        // Example: A B C D becomes A X B C D. The common start is 1 and the common end is 3, so
        // nothing old remains between them and only X is new. The limits on the end keep it from
        // overlapping the start when commands repeat.
        while (head < n && head < m && drawn_[head].hash == commands_[head].hash) {
            ++head;
        }
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head &&
               drawn_[m - 1 - tail].hash == commands_[n - 1 - tail].hash) {
            ++tail;
        }
        // A clip among the added or removed commands may change what others outside this span
        // show, so it forces a full redraw.
        for (std::size_t i = head; i < m - tail && !full; ++i) {
            full = isClip(drawn_[i].kind);
            add(drawn_[i].bounds);
        }
        for (std::size_t i = head; i < n - tail && !full; ++i) {
            full = isClip(commands_[i].kind);
            add(commands_[i].bounds);
        }
    }
    long long area = 0;
    for (const PixelRect& r : dirty_) {
        area += static_cast<long long>(r.width) * r.height;
    }
    // Past half of the target one full pass is used: on 800 by 600 that is more than 240000
    // pixels. Overlapping rectangles are counted twice here, as they would be drawn twice.
    const bool large = full || area * 2 > static_cast<long long>(width_) * height_;
    if (large) {
        dirty_.assign(1, whole);
    }
    scrolling_ = false;
    // When nothing visible changed, the prints kept from before still describe the pixels on the
    // surface, so making new ones is skipped.
    if (!dirty_.empty()) {
        MakePrints(prints_);
        // Moving pixels is tried only when the alternative is a full redraw, and only when the
        // surface still holds a frame that matches drawnPrints_.
        if (large && scrollReuse_ && printsValid_ && !forceRedraw_ && !partialUnsafe_) {
            scrolling_ = FindScroll();
        }
        // Must follow FindScroll, which needs the last frame's prints and this frame's side by
        // side.
        drawnPrints_.swap(prints_);
        printsValid_ = true;
    }
    // Updated even when nothing is repainted: hidden changes may still have altered hashes and
    // bounds.
    drawn_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        drawn_[i] = {commands_[i].kind, commands_[i].hash, commands_[i].bounds};
    }
    return !dirty_.empty();
}

// The flags follow the positions in the list of changes, not the command indices. Both frames must
// have the same number of commands, since the old and new ones are paired by index. When in doubt
// it answers "not hidden", which only costs a repaint.
Renderer::Hidden Renderer::HiddenChanges(const std::vector<std::size_t>& changed) {
    Hidden hidden;
    hidden.was.assign(changed.size(), false);
    hidden.now.assign(changed.size(), false);
    // Many changes at once (a scroll) are drawn anyway; a changed clip moves what later commands touch.
    constexpr std::size_t kMaxChecked = 32;
    if (changed.empty() || changed.size() > kMaxChecked) {
        return hidden;
    }
    for (std::size_t i : changed) {
        if (IsClipKind(commands_[i].kind) || IsClipKind(drawn_[i].kind)) {
            return hidden;
        }
    }
    // The clip each command is drawn under, shrunk to the pixels it wholly holds.
    const std::size_t n = commands_.size();
    std::vector<PixelRect> clipAt(n);
    std::vector<PixelRect> stack{{0, 0, width_, height_}};
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCommand& c = commands_[i];
        if (c.kind == DrawCommand::Kind::PushClip) {
            // Rounded inwards, so a pixel that the clip cuts through does not count as covered by
            // what is drawn under that clip.
            const PixelRect inner = InnerPixels(c.rect);
            stack.push_back(Intersect(stack.back(), inner));
        } else if (c.kind == DrawCommand::Kind::PopClip) {
            if (stack.size() > 1) {
                stack.pop_back();
            }
        } else if (c.kind == DrawCommand::Kind::ResetClip) {
            stack.resize(1);
        }
        clipAt[i] = stack.back();
    }
    // Worked out on demand and kept, since several changes may ask about the same later command.
    std::vector<std::optional<PixelRect>> opaque(n);
    auto covers = [](const PixelRect& outer, const PixelRect& r) {
        return outer.width > 0 && outer.height > 0 && r.x >= outer.x && r.y >= outer.y &&
               r.x + r.width <= outer.x + outer.width && r.y + r.height <= outer.y + outer.height;
    };
    auto hiddenAfter = [&](std::size_t i, PixelRect r) {
        r = Intersect(r, {0, 0, width_, height_});
        if (r.width <= 0 || r.height <= 0) {
            return true;
        }
        // One later command has to cover the rectangle by itself; two halves side by side do not
        // count. The covering command may be a changed one: it then brings its own bounds into the
        // dirty list, unless it is hidden in turn.
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!covers(commands_[j].bounds, r) || !covers(clipAt[j], r)) {
                continue;
            }
            if (!opaque[j]) {
                opaque[j] = OpaqueArea(commands_[j]);
            }
            if (covers(*opaque[j], r)) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const std::size_t i = changed[k];
        hidden.now[k] = hiddenAfter(i, commands_[i].bounds);
        // The old place is tested only if the new one is hidden, because the caller skips a change
        // only when both are.
        hidden.was[k] = hidden.now[k] && hiddenAfter(i, drawn_[i].bounds);
    }
    return hidden;
}

// The pixels that this command surely overwrites, or an empty area when that is not certain.
// Claiming too little costs time; claiming too much would leave wrong pixels on the target. The
// clip is not considered, so callers cut the result to it.
PixelRect Renderer::OpaqueArea(const DrawCommand& c) const {
    switch (c.kind) {
        case DrawCommand::Kind::FillPixels:
            if (Byte(c.color.a) == 255) {
                return {int(c.rect.x), int(c.rect.y), int(c.rect.width), int(c.rect.height)};
            }
            return {};
        case DrawCommand::Kind::Fill:
            if (Byte(c.color.a) == 255) {
                // Snaps the edges exactly as ExecFill does; the two must stay in step.
                const int x0 = Snap(c.rect.x), y0 = Snap(c.rect.y);
                return {x0, y0, Snap(c.rect.x + c.rect.width) - x0, Snap(c.rect.y + c.rect.height) - y0};
            }
            return {};
        case DrawCommand::Kind::Texture: {
            // Only the cached upright path is sure to store its pixels: an image whose every pixel is
            // opaque, tinted opaque, blends to itself whatever lies under it.
            if (!c.texture || Byte(c.color.a) != 255 || !AxisAligned(c.quad) || !(c.rect.width > 0.f) ||
                !(c.rect.height > 0.f)) {
                return {};
            }
            const QuadBox b(c.quad);
            const int x0 = Snap(b.minX), y0 = Snap(b.minY);
            const int w = Snap(b.maxX) - x0, h = Snap(b.maxY) - y0;
            // Larger images do not go through the cached path in ExecTexture, so nothing is
            // promised for them.
            if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxCachedTargets * width_ * height_) {
                return {};
            }
            // Scaling reads every source pixel the region touches, partly covered ones included.
            const int sx0 = int(std::floor(c.rect.x)), sy0 = int(std::floor(c.rect.y));
            const int sx1 = int(std::ceil(c.rect.x + c.rect.width)), sy1 = int(std::ceil(c.rect.y + c.rect.height));
            if (sx0 < 0 || sy0 < 0 || sx1 > c.texture->width() || sy1 > c.texture->height() ||
                !c.texture->Opaque(sx0, sy0, sx1, sy1)) {
                return {};
            }
            return {x0, y0, w, h};
        }
        default:
            return {};
    }
}

void Renderer::MakePrints(std::vector<ScrolledFrame::Print>& prints) const {
    const PixelRect screen{0, 0, width_, height_};
    // Opaque areas are looked for only in drawings that cover at least a 64th of the target: 7500
    // pixels on 800 by 600.
    const long long large = static_cast<long long>(width_) * height_ / 64;
    prints.resize(commands_.size());
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        ScrolledFrame::Print& p = prints[i];
        // A placed command is compared by its shape, with its position apart, so the same thing
        // elsewhere can be recognised as moved. For the others the full hash, position included,
        // stands in for the shape, so they match only where they were.
        p.shape = c.placed ? c.shape : c.hash;
        p.x = c.placed ? c.px : 0;
        p.y = c.placed ? c.py : 0;
        p.bounds = c.bounds;
        p.draws = !IsClipKind(c.kind);
        p.clip = 0;
        p.clipInner = screen;
        p.visible = Intersect(c.bounds, screen);
        if (c.clipped) {
            FrameHasher h{p.clip};
            h.Add(c.clip);
            // 0 stands for "no clip", so the lowest bit is set to keep a clip's hash from coming
            // out as 0.
            p.clip |= 1;
            const PixelRect outer = ClipPixels(c.clip);
            // Drawing clips to the pixels the rectangle touches. Nesting sums the far edges again, which
            // may round them out by one, unless all is in whole pixels.
            auto integral = [](float v) { return std::floor(v) == v; };
            const bool whole =
                integral(c.clip.x) && integral(c.clip.y) && integral(c.clip.width) && integral(c.clip.height);
            const int slack = whole ? 0 : 1;
            p.visible = Intersect(p.visible, {outer.x, outer.y, outer.width + slack, outer.height + slack});
            // Rounded inwards while the visible area is rounded outwards: one limits what is
            // surely covered, the other what may have been touched.
            p.clipInner = Intersect(screen, InnerPixels(c.clip));
        }
        p.opaque = {};
        if (p.draws && static_cast<long long>(p.visible.width) * p.visible.height >= large) {
            p.opaque = Intersect(OpaqueArea(c), p.clipInner);
        }
    }
}

// On success dirty_ holds the areas that moving the old pixels leaves to be drawn. On failure it
// holds the whole target: either untouched from FindDirty or put back here.
bool Renderer::FindScroll() {
    if (!scroll_.Find(drawnPrints_, prints_, width_, height_)) {
        return false;
    }
    dirty_.clear();
    for (const PixelRect& r : scroll_.changed) {
        AddDirty(r);
    }
    // Each area drawn walks every command once more, and moving pixels is a copy: past a third of the
    // target, drawing it whole is as quick.
    const long long screen = static_cast<long long>(width_) * height_;
    // Example: on 640 by 480, or 307200 pixels, an area adds 4800. Two areas of 90000 pixels
    // together cost 99600, and three times that is 298800, so the scroll is used.
    long long cost = static_cast<long long>(dirty_.size()) * screen / kAreaCostShare;
    for (const PixelRect& r : dirty_) {
        cost += static_cast<long long>(r.width) * r.height;
    }
    if (cost * 3 > screen) {
        dirty_.assign(1, PixelRect{0, 0, width_, height_});
        return false;
    }
    return true;
}

void Renderer::MovePixels() {
    // Rows are copied away from the side they move to, so none is read after it was written.
    const PixelRect& m = scroll_.moved;
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    const std::size_t bytes = static_cast<std::size_t>(m.width) * 4;
    for (int k = 0; k < m.height; ++k) {
        // Example: moving down by 5, row 100 is filled from row 95. Going from the bottom up, row
        // 95 is read before it is itself overwritten.
        const int y = scroll_.dy > 0 ? m.y + m.height - 1 - k : m.y + k;
        std::uint8_t* to = base + static_cast<std::ptrdiff_t>(y) * surface_->pitch + m.x * 4;
        const std::uint8_t* from =
            base + static_cast<std::ptrdiff_t>(y - scroll_.dy) * surface_->pitch + (m.x - scroll_.dx) * 4;
        // With a purely sideways move the source and target overlap within a row, which memcpy
        // does not allow.
        std::memmove(to, from, bytes);
    }
}

// Cuts the rectangle to the target and adds it, merging where that is cheap. Drops empty ones, so
// those in dirty_ can be used as they are for addressing surface pixels.
void Renderer::AddDirty(PixelRect r) {
    r = Intersect(r, {0, 0, width_, height_});
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    // Overlapping or touching rectangles merge, so the list stays short, unless their union would
    // add more than the smaller one (a strip across the target and a button under it): drawing an
    // area again gives it the same pixels, so overlaps may stay.
    auto area = [](const PixelRect& a) { return static_cast<long long>(a.width) * a.height; };
    // Starts over after each merge, since the grown rectangle may now touch ones that were already
    // passed.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            const PixelRect& d = dirty_[i];
            // Examples: two squares of 10 by 10 side by side add nothing and merge. A strip of 800
            // by 20 above a button of 100 by 40 would add 28000 pixels against the button's 4000,
            // so they stay apart.
            if (r.x <= d.x + d.width && d.x <= r.x + r.width && r.y <= d.y + d.height &&
                d.y <= r.y + r.height &&
                area(Union(r, d)) - area(r) - area(d) <= std::min(area(r), area(d))) {
                // The union has to be taken before the erase, because d refers to the element
                // being erased.
                r = Union(r, d);
                dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    dirty_.push_back(r);
    if (dirty_.size() > kMaxDirtyRects) {
        // The two whose union adds the fewest pixels merge (and what the union then touches).
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            for (std::size_t j = i + 1; j < dirty_.size(); ++j) {
                const long long added = area(Union(dirty_[i], dirty_[j])) - area(dirty_[i]) - area(dirty_[j]);
                if (best < 0 || added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        }
        const PixelRect merged = Union(dirty_[bi], dirty_[bj]);
        // The later index is erased first, so the earlier one still points at the right element.
        dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(bj));
        dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(bi));
        // Two were taken out, so the nested call starts below the limit and can add at most one,
        // which ends the recursion.
        AddDirty(merged);
    }
}

// Empty bounds count as off screen. The recording methods leave such drawings out, so something
// entering the target shows up in FindDirty as a command that was added.
bool Renderer::OffScreen(const PixelRect& b) const {
    return b.width <= 0 || b.height <= 0 || b.x >= width_ || b.y >= height_ || b.x + b.width <= 0 ||
           b.y + b.height <= 0;
}

Renderer::DrawCommand& Renderer::Record(DrawCommand::Kind kind) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = kind;
    // The clip stored is the intersection of the nested ones. The replay does not use it, as it
    // keeps a stack of its own; it is there for MakePrints.
    if (!recordClips_.empty()) {
        cmd.clipped = true;
        cmd.clip = recordClips_.back();
    }
    return cmd;
}

// Must come after everything else has been hashed: the hash so far becomes the shape, and the
// position is then mixed into the hash alone. A sprite moved from (10, 0) to (10, 5) thus keeps
// its shape but gets another hash.
void Renderer::Place(DrawCommand& cmd, int x, int y) {
    cmd.placed = true;
    cmd.shape = cmd.hash;
    cmd.px = x;
    cmd.py = y;
    FrameHasher h{cmd.hash};
    h.Add(x);
    h.Add(y);
}

void Renderer::ReplayScene() {
    drawCalls_ = 0;
    pixelsMovedLast_ = 0;
    // The move must come before any drawing, since it reads the last frame's pixels and the
    // repainted areas go on top of the result.
    if (scrolling_) {
        MovePixels();
        pixelsMovedLast_ = static_cast<long long>(scroll_.moved.width) * scroll_.moved.height;
    }
    pixelsDrawnLast_ = 0;
    for (const PixelRect& area : dirty_) {
        ReplayArea(area);
        pixelsDrawnLast_ += static_cast<long long>(area.width) * area.height;
    }
    // Leaves the canvas and SDL without a clip, so the last area's clip does not limit drawing
    // done outside a replay.
    clips_.clear();
    ApplyClip();
    SDL_RenderPresent(sdl_);
    drawCallsLast_ = drawCalls_;
    // Cleared only here, after drawing, so a forced redraw stays pending until a frame has really
    // been painted.
    forceRedraw_ = false;
    ++framesDrawn_;
}

void Renderer::ExecDraw(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
            ExecFill(c.rect, c.color);
            break;
        case DrawCommand::Kind::FillPixels:
            canvas_.Fill({int(c.rect.x), int(c.rect.y), int(c.rect.width), int(c.rect.height)}, c.color);
            break;
        case DrawCommand::Kind::Texture:
            ExecTexture(c.texture, c.rect, c.quad, c.color);
            break;
        case DrawCommand::Kind::Geometry:
            // Commands keep positions in the recorded arrays rather than pointers, because the
            // arrays may move as they grow during recording. Without indices SDL takes the
            // vertices in order, three to a triangle.
            ExecGeometry(c.texture, recordedVertices_.data() + c.first, c.count,
                         c.indexCount ? recordedIndices_.data() + c.indexFirst : nullptr, c.indexCount);
            break;
        case DrawCommand::Kind::Text:
            ExecText(recordedLayouts_[c.first], c.rect, c.anchor, c.color, c.outline, c.outlineColor);
            break;
        default:
            break;
    }
}

PixelRect Renderer::ClipPixels(const Rect& c) {
    // Rounds outwards: x 0.5 and width 3 give pixels 0 to 3. ApplyClip, FindOccluders and
    // MakePrints share this, so their reckoning matches the clip that is really set.
    const int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    // A clip of no area (two clips that do not meet) holds no pixel, even at a fraction of one, where
    // rounding its edges outwards would give it a row or a column.
    if (!(c.width > 0.f) || !(c.height > 0.f)) {
        return {x0, y0, 0, 0};
    }
    const int x1 = int(std::ceil(c.x + c.width)), y1 = int(std::ceil(c.y + c.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::FindOccluders(const PixelRect& area) {
    // Walks the commands as the replay will, keeping the clip stack, and notes for each drawing
    // command the pixels it may touch in the area, and the opaque pictures and fills large enough to
    // hide what lies under them.
    visible_.assign(commands_.size(), PixelRect{});
    occluders_.clear();
    std::vector<Rect> clips{Rect{float(area.x), float(area.y), float(area.width), float(area.height)}};
    // Occluders large against the screen or against the area: a small change (a moving hand on the
    // board) is drawn through the background it lies on only when nothing opaque covers that.
    const long long minimum = std::min(static_cast<long long>(width_) * height_ / 64,
                                       static_cast<long long>(area.width) * area.height / 4);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        switch (c.kind) {
            case DrawCommand::Kind::PushClip: {
                const Rect& p = clips.back();
                const float x0 = std::max(c.rect.x, p.x), y0 = std::max(c.rect.y, p.y);
                const float x1 = std::min(c.rect.x + c.rect.width, p.x + p.width),
                            y1 = std::min(c.rect.y + c.rect.height, p.y + p.height);
                clips.push_back({x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)});
                continue;
            }
            case DrawCommand::Kind::PopClip:
                if (clips.size() > 1) {
                    clips.pop_back();
                }
                continue;
            case DrawCommand::Kind::ResetClip:
                clips.resize(1);
                continue;
            default:
                break;
        }
        const PixelRect clip = ClipPixels(clips.back());
        const PixelRect seen = Intersect(c.bounds, clip);
        if (seen.width <= 0 || seen.height <= 0) {
            // Leaves the empty entry in visible_, which ReplayArea reads as nothing to draw here.
            continue;
        }
        visible_[i] = seen;
        PixelRect opaque{};
        // Tests the cheap bounds first, so OpaqueArea, which may have to ask about a texture's
        // pixels, is not called for small drawings.
        if (static_cast<long long>(seen.width) * seen.height >= minimum) {
            opaque = OpaqueArea(c);
        }
        opaque = Intersect(opaque, clip);
        if (static_cast<long long>(opaque.width) * opaque.height >= minimum) {
            // Added in command order; ReplayArea walks the list with one index that only moves
            // forward and relies on this.
            occluders_.push_back({i, opaque});
        }
    }
}

void Renderer::ReplayArea(const PixelRect& area) {
    // The area is the outermost clip: nothing outside it is touched, and commands wholly outside it
    // are skipped. So are the rows of a command that a later opaque picture or fill covers across its
    // whole width: what is drawn there is the later one's, and what follows it.
    const Rect base{float(area.x), float(area.y), float(area.width), float(area.height)};
    clips_.assign(1, base);
    ApplyClip();
    auto outside = [&](const PixelRect& b) {
        return b.x >= area.x + area.width || area.x >= b.x + b.width || b.y >= area.y + area.height ||
               area.y >= b.y + b.height;
    };
    // A frame with an oversized scaled image is drawn without cutting, because clipping it to
    // bands of rows would change how SDL samples it.
    const bool occlude = occlusion_ && !partialUnsafe_;
    if (occlude) {
        FindOccluders(area);
    }
    std::size_t nextOccluder = 0;
    ScrolledFrame::Rows rows;
    ScrolledFrame::Rows left;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        const bool clipKind = c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip ||
                              c.kind == DrawCommand::Kind::ResetClip;
        if (!clipKind && occlude) {
            const PixelRect& seen = visible_[i];
            if (seen.width <= 0 || seen.height <= 0) {
                continue;
            }
            // Only commands drawn later can hide this one, so occluders up to and including the
            // command itself are passed over for good.
            while (nextOccluder < occluders_.size() && occluders_[nextOccluder].first <= i) {
                ++nextOccluder;
            }
            // Ranges of rows from the first up to, but not including, the second. Example: rows 0
            // to 100 with a panel over 20 to 60 across the whole width leave 0 to 20 and 60 to
            // 100, and the command is drawn once for each, clipped to it.
            rows.assign(1, {seen.y, seen.y + seen.height});
            for (std::size_t k = nextOccluder; k < occluders_.size() && !rows.empty(); ++k) {
                ScrolledFrame::CutCovered(rows, seen.x, seen.x + seen.width, occluders_[k].second, left);
            }
            if (rows.empty()) {
                continue;
            }
            if (rows.size() > 1 || rows[0].first != seen.y || rows[0].second != seen.y + seen.height) {
                for (const auto& [y0, y1] : rows) {
                    // Nested in the clip in force, so the command's own clipping still holds, and
                    // popped again before the next band.
                    ExecPushClip({float(seen.x), float(y0), float(seen.width), float(y1 - y0)});
                    ExecDraw(c);
                    clips_.pop_back();
                    ApplyClip();
                }
                continue;
            }
        } else if (!clipKind && outside(c.bounds)) {
            continue;
        }
        switch (c.kind) {
            case DrawCommand::Kind::Fill:
            case DrawCommand::Kind::FillPixels:
            case DrawCommand::Kind::Texture:
            case DrawCommand::Kind::Geometry:
            case DrawCommand::Kind::Text:
                ExecDraw(c);
                break;
            case DrawCommand::Kind::PushClip:
                ExecPushClip(c.rect);
                break;
            case DrawCommand::Kind::PopClip:
                // The first entry is the area being repainted and has to stay, even if the
                // commands pop more than they push; otherwise drawing would spill outside the
                // area.
                if (clips_.size() > 1) {
                    clips_.pop_back();
                }
                ApplyClip();
                break;
            case DrawCommand::Kind::ResetClip:
                if (clips_.size() > 1) {
                    clips_.resize(1);
                    ApplyClip();
                }
                break;
        }
    }
}

// ---- reading back -------------------------------------------------------------------------------

Color Renderer::PixelAt(int x, int y) const {
    // Counts rows from the top. Without a target or outside it the answer is a clear colour, so
    // callers need no check of their own.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return Color::clear();
    }
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint8_t r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

Color Renderer::ScreenPixel(Vector2 p) const {
    // Screen points have y going up while rows go down: with a height of 480, a y of 0.5 is row
    // 479.
    return PixelAt(int(std::floor(p.x)), height_ - 1 - int(std::floor(p.y)));
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) {
            *error = "nothing has been drawn: the renderer has no target";
        }
        return false;
    }
    // Writes the surface as the last drawn frame left it; it does not draw a new one.
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error) {
            *error = "cannot write \"" + path + "\": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

// ---- primitives ---------------------------------------------------------------------------------

SDL_Texture* Renderer::Upload(const std::shared_ptr<Texture>& texture) {
    if (!sdl_ || !texture) {
        return nullptr;
    }
    // Keeps one SDL copy for each texture id and makes it anew when the texture's version changes.
    // This serves geometry and images too large for the sprite cache. Returns null without a
    // target, without a texture or when SDL fails.
    auto it = textures_.find(texture->id());
    if (it != textures_.end() && it->second.version == texture->version() && it->second.texture) {
        return it->second.texture;
    }
    if (it != textures_.end() && it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, texture->surface());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    // Stored even when the creation failed, so the entry does not keep the handle just destroyed.
    // A null handle does not pass the test above, so the next call tries again.
    textures_[texture->id()] = {texture, t, texture->version()};
    return t;
}

void Renderer::PurgeTextures() {
    sprites_.PurgeExpired();
    // Copies not drawn for a while go: a screen at rest keeps only what it redraws.
    const std::size_t before = sprites_.bytes();
    sprites_.DropIdle(kIdleFrames);
#ifdef __GLIBC__
    if (before - sprites_.bytes() >= kTrimBytes) {
        ::malloc_trim(0);  // large copies freed inside the heap are handed back to the system
    }
#endif
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The entry does not keep its texture alive; once the owners have let go, the SDL copy is
        // of no more use.
        if (it->second.source.expired()) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::FillRect(const Rect& r, Color c) {
    if (!sdl_ || c.a <= 0.f) {
        return;
    }
    // The drawing methods work in two ways: while a scene is recorded they append a command,
    // otherwise they paint at once. ExecTexture calls some of them during the replay and depends
    // on the second way.
    if (recording_) {
        const PixelRect bounds = BoundsOf(r.x, r.y, r.x + r.width, r.y + r.height);
        if (OffScreen(bounds)) {
            return;
        }
        DrawCommand& cmd = Record(DrawCommand::Kind::Fill);
        cmd.rect = r;
        cmd.color = c;
        cmd.bounds = bounds;
        // Hashes the snapped edges instead of the exact ones, so a drift that does not change a
        // pixel is no change: a width of 5 at 10.1 or at 10.3 covers columns 10 to 14 both times.
        const int x0 = Snap(r.x), y0 = Snap(r.y);
        FrameHasher h{cmd.hash};
        h.Add(1);
        h.Add(Snap(r.x + r.width) - x0);
        h.Add(Snap(r.y + r.height) - y0);
        h.Add(c);
        Place(cmd, x0, y0);
        return;
    }
    ExecFill(r, c);
}

void Renderer::ExecFill(const Rect& r, Color c) {
    const int x0 = Snap(r.x), y0 = Snap(r.y);
    // The size comes from the two snapped edges, not from rounding the width. From 10.4 with width
    // 5.2 the edges are 10 and 16, and a neighbour starting at 15.6 begins at 16 too, without a
    // gap or an overlap.
    canvas_.Fill({x0, y0, Snap(r.x + r.width) - x0, Snap(r.y + r.height) - y0}, c);
    ++drawCalls_;
}

// The texture may be null, which draws the quad in the plain tint. Corners are in target pixels,
// and the region is in the texture's pixels.
void Renderer::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& q,
                           Color tint) {
    if (!sdl_ || tint.a <= 0.f) {
        return;
    }
    if (recording_) {
        const PixelRect bounds = BoundsOf(q);
        if (OffScreen(bounds)) {
            return;
        }
        DrawCommand& cmd = Record(DrawCommand::Kind::Texture);
        cmd.texture = texture;
        cmd.rect = region;
        cmd.quad = q;
        cmd.color = tint;
        cmd.bounds = bounds;
        const bool upright = texture && AxisAligned(q);
        // This limit must match the one in ExecTexture, as it decides here which path the replay
        // will take. An oversized image makes FindDirty redraw the whole target and turns off
        // occlusion and scrolling for the frame.
        if (upright && cmd.bounds.width * static_cast<long long>(cmd.bounds.height) >
                           kMaxCachedTargets * width_ * height_) {
            partialUnsafe_ = true;  // drawn by SDL's scaled blit, whose sampling moves with the clip
        } else if (upright) {
            // Drawn from its scaled copy at whole pixels: the same pixels wherever it snaps to.
            const QuadBox b(q);
            const int x0 = Snap(b.minX), y0 = Snap(b.minY);
            FrameHasher h{cmd.hash};
            h.Add(2);
            h.Add(texture->id());
            h.Add(texture->version());
            h.Add(region);
            h.Add(Snap(b.maxX) - x0);
            h.Add(Snap(b.maxY) - y0);
            // Mirroring and near-zero size are part of the shape, since the snapped size alone
            // does not show them. A quad from 0.4999 to 0.5001 snaps to a width of 1, yet
            // ExecTexture skips it as too thin.
            h.Add(int(q.p[1].x < q.p[0].x) | int(q.p[3].y > q.p[0].y) << 1 |
                  int(b.maxX - b.minX < 1e-3f || b.maxY - b.minY < 1e-3f) << 2);
            h.Add(tint);
            Place(cmd, x0, y0);
            return;
        }
        // For the other paths the exact corners decide the pixels, so they are hashed as they are.
        // The command is not placed, and any movement counts as a change.
        FrameHasher h{cmd.hash};
        h.Add(2);
        h.Add(texture ? texture->id() : 0);
        h.Add(texture ? texture->version() : 0);
        h.Add(region);
        for (const Vector2& p : q.p) {
            h.Add(p);
        }
        h.Add(tint);
        return;
    }
    ExecTexture(texture, region, q, tint);
}

void Renderer::ExecTexture(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& q,
                           Color tint) {
    // Tries the ways of drawing from cheapest to most general: a scaled copy from the sprite cache
    // for upright images, a transformed copy for turned ones, and then an SDL texture or plain
    // triangles.
    const auto [minX, minY, maxX, maxY] = QuadBox(q);
    if (maxX < 0.f || maxY < 0.f || minX > float(width_) || minY > float(height_) || maxX - minX < 1e-3f ||
        maxY - minY < 1e-3f) {
        return;
    }
    const bool axisAligned = AxisAligned(q);
    if (texture && axisAligned) {
        if (!(region.width > 0.f) || !(region.height > 0.f)) {
            return;
        }
        const int x0 = Snap(minX), y0 = Snap(minY);
        const int w = Snap(maxX) - x0, h = Snap(maxY) - y0;
        if (w <= 0 || h <= 0) {
            return;  // thinner than half a pixel
        }
        if (static_cast<long long>(w) * h <= kMaxCachedTargets * width_ * height_) {
            SpriteCache::Request req;
            req.texture = texture.get();
            req.region = region;
            req.width = w;
            req.height = h;
            // Corner 1 is the right end of the bottom edge, so finding it left of corner 0 means
            // mirrored. Likewise, the top corner 3 lying below corner 0 means upside down, as y
            // grows downwards here.
            req.flipX = q.p[1].x < q.p[0].x;
            req.flipY = q.p[3].y > q.p[0].y;
            req.tint = TintBytes(tint);
            // Only the bands of rows inside the clip are scaled and kept.
            const PixelRect& clip = canvas_.clip();
            // Counted in rows of the scaled image: with its top at -100, a height of 200 and a
            // clip over rows 0 to 50, rows 100 up to 150 are needed, and only the bands touching
            // those are fetched.
            const int first = std::max(0, clip.y - y0);
            const int end = std::min(h, clip.y + clip.height - y0);
            if (end <= first || clip.x >= x0 + w || x0 >= clip.x + clip.width) {
                return;
            }
            for (int band = first / SpriteCache::kBandRows; band * SpriteCache::kBandRows < end; ++band) {
                req.band = band;
                const SpriteCache::Blend blend = sprites_.GetForBlend(texture, req, canvas_);
                if (!blend.image) {
                    continue;
                }
                const int top = y0 + band * SpriteCache::kBandRows;
                // The cache says which tint is still to be applied: white means that the image can
                // be copied as it is, otherwise the colour is applied during the blit.
                if (blend.tint == SpriteCache::kWhite) {
                    canvas_.Blit(*blend.image, x0, top);
                } else {
                    canvas_.BlitTinted(*blend.image, x0, top, blend.tint);
                }
            }
            ++drawCalls_;
            return;
        }
    }
    // Returns false for a shape that is no parallelogram, an empty region or a copy that would be
    // too large; those go on to the triangles below.
    if (texture && !axisAligned && DrawTransformed(texture, region, q, tint)) {
        return;
    }
    SDL_Texture* t = texture ? Upload(texture) : nullptr;
    if (!t) {
        if (texture) {
            return;  // upload failed
        }
        // Without a texture the quad is a plain colour. Replay is not recording, so these calls
        // paint directly.
        if (axisAligned) {
            FillRect({minX, minY, maxX - minX, maxY - minY}, tint);
        } else {
            const std::vector<Vertex> v{
                {q.p[0], tint, {}}, {q.p[1], tint, {}}, {q.p[2], tint, {}}, {q.p[3], tint, {}}};
            DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3});
        }
        return;
    }
    if (axisAligned) {
        int flip = SDL_FLIP_NONE;
        if (q.p[1].x < q.p[0].x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (q.p[3].y > q.p[0].y)
            flip |= SDL_FLIP_VERTICAL;
        const SDL_Rect src{int(std::lround(region.x)), int(std::lround(region.y)),
                           int(std::lround(region.width)), int(std::lround(region.height))};
        const SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
        // The SDL texture is shared by everything that draws this image, so its tint is set before
        // each use; ExecGeometry puts it back to white for the same reason.
        SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(t, Byte(tint.a));
        if (src.w <= 0 || src.h <= 0) {
            return;
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(sdl_, t, &src, &dst);
        } else {
            SDL_RenderCopyExF(sdl_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        ++drawCalls_;
        return;
    }
    // SDL wants texture coordinates as shares of the image's size. Image rows go down, so the
    // bottom corners 0 and 1 take the far edge of the region, v1.
    const float tw = float(texture->width());
    const float th = float(texture->height());
    const float u0 = region.x / tw, u1 = (region.x + region.width) / tw;
    const float v0 = region.y / th, v1 = (region.y + region.height) / th;
    const std::vector<Vertex> v{{q.p[0], tint, {u0, v1}},
                                {q.p[1], tint, {u1, v1}},
                                {q.p[2], tint, {u1, v0}},
                                {q.p[3], tint, {u0, v0}}};
    DrawGeometry(texture, v, {0, 1, 2, 0, 2, 3});
}

bool Renderer::DrawTransformed(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& q,
                               Color tint) {
    // A turned, mirrored or sheared sprite is a parallelogram: from its top-left corner, along its top
    // edge and down its left one.
    const Vector2 origin = q.p[3];
    const Vector2 across = q.p[2] - q.p[3];
    const Vector2 down = q.p[0] - q.p[3];
    // Zero when corner 1 lies where the other three say it should. Only then can one origin and
    // two edges describe the quad.
    const Vector2 fourth = q.p[0] + across - q.p[1];
    if (!(region.width > 0.f) || !(region.height > 0.f) || std::abs(fourth.x) > 0.01f ||
        std::abs(fourth.y) > 0.01f) {
        return false;
    }
    // The copy's size comes from the lengths of the edges, not from the box around them. A sprite
    // of 30 by 40 needs the same 30 by 40 copy at every angle, so turning it does not fill the
    // cache.
    const int w = std::max(1, Snap(across.magnitude()));
    const int h = std::max(1, Snap(down.magnitude()));
    if (static_cast<long long>(w) * h > kMaxCachedTargets * width_ * height_) {
        return false;
    }
    SpriteCache::Request req;
    req.texture = texture.get();
    req.region = region;
    req.width = w;
    req.height = h;
    req.tint = TintBytes(tint);
    if (const PixelImage* image = sprites_.Get(texture, req, canvas_)) {
        canvas_.BlitTransformed(*image, origin, across, down);
        ++drawCalls_;
    }
    // True even when the cache gave no image: the quad was dealt with here, and the caller must
    // not draw it another way.
    return true;
}

// While recording, the vertices and indices are copied, because the caller's vectors may be gone
// or changed by the time of the replay.
void Renderer::DrawGeometry(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (!sdl_ || vertices.empty()) {
        return;
    }
    if (!recording_) {
        ExecGeometry(texture, vertices.data(), vertices.size(), indices.empty() ? nullptr : indices.data(),
                     indices.size());
        return;
    }
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const PixelRect bounds = BoundsOf(minX, minY, maxX, maxY);
    if (OffScreen(bounds)) {
        return;
    }
    DrawCommand& cmd = Record(DrawCommand::Kind::Geometry);
    cmd.texture = texture;
    cmd.first = recordedVertices_.size();
    cmd.count = vertices.size();
    cmd.indexFirst = recordedIndices_.size();
    cmd.indexCount = indices.size();
    recordedVertices_.insert(recordedVertices_.end(), vertices.begin(), vertices.end());
    recordedIndices_.insert(recordedIndices_.end(), indices.begin(), indices.end());
    cmd.bounds = bounds;
    // Hashes exact positions, and the command is not placed, so moved geometry is repainted and is
    // not matched as a moved shape.
    FrameHasher h{cmd.hash};
    h.Add(3);
    h.Add(texture ? texture->id() : 0);
    h.Add(texture ? texture->version() : 0);
    for (const Vertex& v : vertices) {
        h.Add(v.position);
        h.Add(v.color);
        h.Add(v.uv);
    }
    h.Add(indices.size());
    for (int i : indices) {
        h.Add(std::uint64_t(std::uint32_t(i)));
    }
}

void Renderer::ExecGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                            std::size_t vertexCount, const int* indices, std::size_t indexCount) {
    SDL_Texture* t = texture ? Upload(texture) : nullptr;
    if (t) {
        // Clears a tint left on the shared texture by ExecTexture; here the vertices bring the
        // colours.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    std::vector<SDL_Vertex> sv;
    sv.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        sv.push_back({{v.position.x, v.position.y},
                      {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                      {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(sdl_, t, sv.data(), int(sv.size()), indices, int(indexCount));
    ++drawCalls_;
}

// Looks up the coverage mask of a run of text, rendering it on first use. textLru_ holds the masks
// with the latest used in front, and textIndex_ points into it by key. Returns null when there is
// no font or SDL_ttf fails; failures are not kept, so the next call tries again.
const Renderer::CachedText* Renderer::TextTexture(FontStyle style, int pixelSize, int outline,
                                                  const std::string& text) {
    // Example: style 0, size 16, outline 2 and "Hi" give "016|2|Hi". The text comes last, so a bar
    // inside it cannot be mistaken for a separator.
    std::string key;
    key.reserve(text.size() + 16);
    key += char('0' + int(style));
    key += std::to_string(pixelSize);
    key += '|';
    key += std::to_string(outline);
    key += '|';
    key += text;
    auto it = textIndex_.find(key);
    if (it != textIndex_.end()) {
        // Splicing moves the list node without copying it, so the iterator stored in textIndex_
        // stays valid.
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        return &*it->second;
    }
    TTF_Font* font = fonts_.Get(style, pixelSize, outline);
    if (!font) {
        return nullptr;
    }
    // Rendered in white because only the coverage is kept; the colour is applied when the mask is
    // blitted, so one mask serves every colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        return nullptr;
    }
    CachedText entry{key, MaskOf(s)};
    SDL_FreeSurface(s);
    textLru_.push_front(std::move(entry));
    textIndex_[key] = textLru_.begin();
    // The new entry is at the front and eviction takes from the back, so the mask returned below
    // is not the one dropped. The index entry goes first, while its key can still be read from the
    // list.
    while (textLru_.size() > kTextCacheCapacity) {
        textIndex_.erase(textLru_.back().key);
        textLru_.pop_back();
    }
    return &textLru_.front();
}

void Renderer::DrawText(const TextLayout& layout, const Rect& box, TextAnchor anchor, Color tint, int outline,
                        Color outlineColor) {
    if (!sdl_ || tint.a <= 0.f) {
        return;
    }
    if (!recording_) {
        ExecText(layout, box, anchor, tint, outline, outlineColor);
        return;
    }
    const PixelRect bounds = TextBounds(layout, box, anchor, outline);
    if (OffScreen(bounds)) {
        return;
    }
    // The layout is copied, since the caller's may change before the replay; slots from earlier
    // frames are reused first.
    if (layoutCount_ == recordedLayouts_.size()) {
        recordedLayouts_.push_back(layout);
    } else {
        recordedLayouts_[layoutCount_] = layout;
    }
    DrawCommand& cmd = Record(DrawCommand::Kind::Text);
    cmd.first = layoutCount_++;
    cmd.rect = box;
    cmd.anchor = anchor;
    cmd.color = tint;
    cmd.outline = outline;
    cmd.outlineColor = outlineColor;
    cmd.bounds = bounds;
    // If the text can be placed, its hash depends on whole pixels and moves can be recognised.
    // Otherwise the exact box and measurements are hashed below under another tag, and the command
    // stays unplaced.
    if (PlaceText(cmd, layout)) {
        return;
    }
    FrameHasher h{cmd.hash};
    h.Add(4);
    h.Add(box);
    h.Add(std::uint64_t(anchor));
    h.Add(tint);
    h.Add(std::uint64_t(std::uint32_t(outline)));
    h.Add(outlineColor);
    h.Add(std::uint64_t(std::uint32_t(layout.pixelSize())));
    h.Add(layout.lineHeight());
    h.Add(layout.height());
    for (const TextLine& line : layout.lines()) {
        h.Add(line.width);
        h.Add(line.runs.size());
        for (const TextRun& run : line.runs) {
            h.Add(std::string_view(run.text));
            h.Add(run.color);
            h.Add(std::uint64_t(run.style));
            h.Add(run.x);
        }
    }
}

bool Renderer::PlaceText(DrawCommand& cmd, const TextLayout& layout) const {
    // Drawn at whole pixels as ExecText places it: the lines' rows and the runs' columns, from the
    // first line's. A line left out for standing off the target depends on where the text is.
    const float top = cmd.rect.y + (cmd.rect.height - layout.height()) * AnchorY(cmd.anchor);
    int ax = 0, ay = 0;
    FrameHasher h{cmd.hash};
    h.Add(9);
    h.Add(cmd.color);
    h.Add(cmd.outline);
    h.Add(cmd.outlineColor);
    h.Add(layout.pixelSize());
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
        const TextLine& line = layout.lines()[i];
        // Must round as ExecText does, or equal hashes could stand for different pixels. The box
        // itself is not hashed: two boxes that give the same rounded rows and columns draw the
        // same text.
        const float y = std::round(top + layout.lineHeight() * float(i));
        const float x0 = std::round(cmd.rect.x + (cmd.rect.width - line.width) * AnchorX(cmd.anchor));
        if (y > float(height_) || y + layout.lineHeight() < 0.f || !(std::abs(y) < 1e7f) ||
            !(std::abs(x0) < 1e7f)) {
            // The hasher has already written into the command, so the hash is reset before
            // DrawText builds the other one.
            cmd.hash = 0;
            return false;
        }
        if (i == 0) {
            ax = int(x0);
            ay = int(y);
        }
        h.Add(int(y) - ay);
        h.Add(line.runs.size());
        for (const TextRun& run : line.runs) {
            h.Add(std::string_view(run.text));
            h.Add(run.color);
            h.Add(std::uint64_t(run.style));
            // Columns are taken relative to the first line's start. The whole text moved by full
            // pixels therefore keeps its shape, while a run that rounds to another column changes
            // it.
            h.Add(Snap(x0 + run.x) - ax);
        }
    }
    // Without lines there is no first line to give a position.
    if (layout.lines().empty()) {
        cmd.hash = 0;
        return false;
    }
    Place(cmd, ax, ay);
    return true;
}

void Renderer::ExecText(const TextLayout& layout, const Rect& box, TextAnchor anchor, Color tint, int outline,
                        Color outlineColor) {
    const float top = box.y + (box.height - layout.height()) * AnchorY(anchor);
    const int size = layout.pixelSize();
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
        const TextLine& line = layout.lines()[i];
        const float y = std::round(top + layout.lineHeight() * float(i));
        const float x0 = std::round(box.x + (box.width - line.width) * AnchorX(anchor));
        // Skips lines wholly above or below the target. PlaceText refuses texts with such lines by
        // the same test, so the two must change together.
        if (y > float(height_) || y + layout.lineHeight() < 0.f) {
            continue;
        }
        for (const TextRun& run : line.runs) {
            // Runs that are empty or hold only spaces show nothing, so they get no mask and take
            // no place in the cache.
            if (run.text.empty() || run.text.find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            const Color c{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b,
                          run.color.a * tint.a};
            const int x = Snap(x0 + run.x);
            if (outline > 0) {
                // The outline is drawn first so that the text lies over it. Its mask reaches
                // beyond the glyphs by the outline's width, so it starts that much further left
                // and up. Its alpha is multiplied by the text's: 0.8 with text at 0.5 gives 0.4,
                // and both fade together.
                if (const CachedText* o = TextTexture(run.style, size, outline, run.text)) {
                    canvas_.BlitMask(o->mask, x - outline, int(y) - outline,
                                     outlineColor.WithAlpha(outlineColor.a * c.a));
                    ++drawCalls_;
                }
            }
            if (const CachedText* t = TextTexture(run.style, size, 0, run.text)) {
                canvas_.BlitMask(t->mask, x, int(y), c);
                ++drawCalls_;
            }
        }
    }
}

void Renderer::PushClip(const Rect& r) {
    if (recording_) {
        // Recorded before the new clip joins recordClips_, so the command itself carries its
        // parent's clip, while the drawings after it carry the intersection.
        DrawCommand& cmd = Record(DrawCommand::Kind::PushClip);
        cmd.rect = r;
        cmd.bounds = BoundsOf(r.x, r.y, r.x + r.width, r.y + r.height);
        ++recordedClipDepth_;
        recordClips_.push_back(recordClips_.empty() ? r : Intersect(recordClips_.back(), r));
        FrameHasher h{cmd.hash};
        h.Add(5);
        h.Add(r);
        return;
    }
    ExecPushClip(r);
}

void Renderer::ExecPushClip(const Rect& r) {
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    ApplyClip();
}

void Renderer::PopClip() {
    if (recording_) {
        // A clip nothing was drawn in is dropped: a branch drawing nothing records nothing.
        if (recordedClipDepth_ > 0 && !commands_.empty() && commands_.back().kind == DrawCommand::Kind::PushClip) {
            commands_.pop_back();
        } else {
            FrameHasher{Record(DrawCommand::Kind::PopClip).hash}.Add(6);
        }
        // Held at 0 so that a pop without a push cannot hide a clip left open later from the check
        // in RecordScene.
        recordedClipDepth_ = std::max(0, recordedClipDepth_ - 1);
        if (!recordClips_.empty()) {
            recordClips_.pop_back();
        }
        return;
    }
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

// Hands the innermost clip to both painters. It must follow every change to clips_, since neither
// of them reads that stack itself.
void Renderer::ApplyClip() {
    if (!sdl_) {
        return;
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        canvas_.ResetClip();
        return;
    }
    const PixelRect c = ClipPixels(clips_.back());
    // An empty clip must still clip everything, which SDL reads as "no clip": use a 0-size rect off screen.
    SDL_Rect r{c.x, c.y, c.width, c.height};
    // The canvas gets the rectangle as it is, an empty one included; only SDL's copy is replaced
    // below.
    canvas_.SetClip({r.x, r.y, r.w, r.h});
    if (r.w == 0 || r.h == 0) {
        r = {-10, -10, 1, 1};
    }
    SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace engine
