#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Rect.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ScrolledFrame.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Camera;
class Engine;
class SortedRenderer;

// The rendering frame system: draws every enabled camera (by depth) with the sprites, world text and
// world canvases it sees, sorted by sorting layer, order and distance, then the screen-space overlay
// canvases by sort order. Drawing goes into a software surface: headless an off-screen one that stays
// readable for screenshots and pixel checks; in a window with a GPU an off-screen one shown through it;
// in a window without a GPU the window's own surface, so nothing is copied. The same code draws all
// three, so a headless frame has the pixels the window shows. Without a target the frame is only
// prepared (canvas layout), which keeps logic tests cheap.
//
// A frame is drawn only where it differs from the last one drawn: every renderer's drawing calls are
// recorded with a hash of what they draw and the pixels they may touch; the areas of the calls that
// changed are drawn again (all calls, clipped to them) and only they are shown. Nothing changed: the
// target and the window are not touched. A window that lost its pixels (uncovered, resized) calls
// Invalidate.
//
// Sprites drawn upright are snapped to whole pixels and blended from copies kept scaled and tinted in
// the target's layout, turned ones from the same copies at their own size; text from cached glyph
// masks; other geometry goes through SDL's software renderer.
//
// Pixel coordinates of the drawing calls: x right, y down from the top-left. Screen points (cameras,
// input) have y up from the bottom-left, as the game code expects.
class Renderer final : public FrameSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    int Priority() const override { return 100; }

    // Off-screen target of the given size. False (and why in error) when it cannot be made.
    bool CreateHeadless(int width, int height, std::string* error = nullptr);
    // Draws into the window every frame (see above for how).
    bool AttachWindow(SDL_Window* window, std::string* error = nullptr);
    // New target size (the window was resized); keeps the kind of target.
    void Resize(int width, int height);
    bool hasTarget() const { return surface_ != nullptr; }
    // True when drawing goes straight into the window's surface.
    bool drawsIntoWindowSurface() const { return window_ != nullptr && !ownsSurface_; }
    // Size of the screen in pixels: the target's, or the one set for a run without target (720x1280).
    int width() const { return width_; }
    int height() const { return height_; }
    void SetScreenSize(int width, int height);

    void OnRender() override;
    // Draws a frame now (tests that check pixels without stepping the loop).
    void RenderFrame();

    // The last drawn frame. PixelAt counts y from the top row; ScreenPixel takes a screen point (y up).
    Color PixelAt(int x, int y) const;
    Color ScreenPixel(Vector2 screenPoint) const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    SortingLayers& sortingLayers() { return sortingLayers_; }
    FontLibrary& fonts() { return fonts_; }
    int drawCallsLastFrame() const { return drawCallsLast_; }
    // Frames actually drawn into the target (the others matched the last one drawn).
    long long framesDrawn() const { return framesDrawn_; }
    // The next frame is drawn and shown even when nothing in it changed.
    void Invalidate() { forceRedraw_ = true; }
    // Whether drawing skips what later opaque pictures cover (on; the pixels are the same either way,
    // so tests and benchmarks compare the two).
    void SetOcclusion(bool on) { occlusion_ = on; }
    // Whether a frame that scrolled part of the last one moves that part's pixels and draws only what
    // came into view or changed over it (on; the pixels are the same either way).
    void SetScrollReuse(bool on) { scrollReuse_ = on; }
    // Whether a canvas passes over a branch that drew nothing at its last walk and has not changed
    // since (on; the frames are the same either way).
    void SetQuietBranches(bool on) { quietBranches_ = on; }
    bool quietBranches() const { return quietBranches_; }
    // Drawing calls recorded so far in the frame being recorded: a walk compares it before and after a
    // branch to know whether the branch drew anything (a clip with nothing drawn in it is no call).
    std::size_t recordedCalls() const { return commands_.size(); }
    bool recording() const { return recording_; }
    // Pixels the last drawn frame drew again (moved ones not counted).
    long long pixelsDrawnLastFrame() const { return pixelsDrawnLast_; }
    // Pixels the last drawn frame moved instead of drawing them.
    long long pixelsMovedLastFrame() const { return pixelsMovedLast_; }

    // ---- drawing primitives, for renderers while they draw ----
    void FillRect(const Rect& pixels, Color color);
    // Region in the texture in pixels (y from the top), drawn onto the quad and tinted.
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& quad,
                     Color tint);
    // Triangles (three indices each) over the texture, or untextured when texture is null.
    void DrawGeometry(const std::shared_ptr<Texture>& texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    // The layout placed in the box (pixels) by the anchor; run colours times tint. An outline of n
    // pixels is drawn under the glyphs in outlineColor (times the tint's alpha).
    void DrawText(const TextLayout& layout, const Rect& box, TextAnchor anchor, Color tint, int outline = 0,
                  Color outlineColor = Color::black());
    // Clipping to pixel rectangles; nested clips intersect.
    void PushClip(const Rect& pixels);
    void PopClip();

    // ---- registration (by the components themselves) ----
    std::uint64_t Register(SortedRenderer* renderer);
    void Unregister(SortedRenderer* renderer);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<SortedRenderer*>& renderers() const { return renderers_; }
    // Those whose OnEnable ran and OnDisable has not, in registration order: what a frame walks, so a
    // screen with many hidden renderers pays only for those that can draw.
    const std::vector<SortedRenderer*>& enabledRenderers() const { return enabled_; }
    void NoteEnabled(SortedRenderer* renderer, bool enabled);
    // Screen-space preparation of every renderer (canvas sizes and layouts); also done by each frame.
    void PrepareRenderers();

private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    struct CachedText {
        std::string key;
        AlphaMask mask;
    };
    // One recorded drawing call; the frame replays them when its hash differs from the last drawn one.
    struct DrawCommand {
        enum class Kind : std::uint8_t {
            Fill,
            FillPixels,
            Texture,
            Geometry,
            Text,
            PushClip,
            PopClip,
            ResetClip
        };
        Kind kind = Kind::Fill;
        Rect rect;  // fill, clip, texture region or text box
        Quad quad;
        Color color;  // fill colour or tint
        Color outlineColor;
        std::shared_ptr<Texture> texture;
        TextAnchor anchor = TextAnchor::UpperLeft;
        int outline = 0;
        std::size_t first = 0;  // into the recorded vertices, indices or layouts
        std::size_t count = 0;
        std::size_t indexFirst = 0;
        std::size_t indexCount = 0;
        PixelRect bounds;        // the pixels it may touch
        std::uint64_t hash = 0;  // of everything it draws
        // Drawn at whole pixels: shape hashes what it draws but its place (px, py), and hash is both.
        bool placed = false;
        std::uint64_t shape = 0;
        int px = 0;
        int py = 0;
        bool clipped = false;
        Rect clip;  // the recorded clip it is drawn under, when clipped
    };
    // What is kept of a drawn command to find what the next frame changes.
    struct DrawnCommand {
        DrawCommand::Kind kind;
        std::uint64_t hash;
        PixelRect bounds;
    };

    bool MakeTarget(int width, int height, std::string* error);
    void FreeTarget();
    void Present();
    // Records the frame; true when it differs from the last one drawn (or a redraw was asked for).
    bool RecordScene();
    // Compares the recorded frame with the last drawn one: the areas to draw again, in dirty_.
    bool FindDirty();
    static bool IsClipKind(DrawCommand::Kind kind);
    // For each changed command (indices into this frame, which has as many commands as the last): whether
    // what it draws now and what it drew last are both wholly under an opaque command drawn after it.
    struct Hidden {
        std::vector<bool> was;
        std::vector<bool> now;
    };
    Hidden HiddenChanges(const std::vector<std::size_t>& changed);
    // The pixels a command is sure to overwrite whatever lies under them (empty when none).
    PixelRect OpaqueArea(const DrawCommand& command) const;
    void AddDirty(PixelRect area);
    // Takes the position into the hash of a command drawn at whole pixels.
    static void Place(DrawCommand& command, int x, int y);
    // Places a recorded text (rect, anchor, colours set) when its pixels move with it; false when not.
    bool PlaceText(DrawCommand& command, const TextLayout& layout) const;
    // The footprints of this frame's commands, for finding a scroll in the next.
    void MakePrints(std::vector<ScrolledFrame::Print>& prints) const;
    // After a large change: whether it is the last frame scrolled; then dirty_ and scrolled_ say what
    // to move and draw.
    bool FindScroll();
    void MovePixels();
    // What the frame changed on the target: the areas drawn and the pixels moved.
    std::vector<PixelRect> Shown() const;
    void ReplayScene();
    void ReplayArea(const PixelRect& area);
    void FindOccluders(const PixelRect& area);
    static PixelRect ClipPixels(const Rect& clip);
    // A drawing call that touches no pixel of the target is not recorded: a long map records only
    // the few of its markers on the screen.
    bool OffScreen(const PixelRect& bounds) const;
    DrawCommand& Record(DrawCommand::Kind kind);
    void ExecDraw(const DrawCommand& command);
    void ExecFill(const Rect& pixels, Color color);
    void ExecTexture(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& quad,
                     Color tint);
    void ExecGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                      std::size_t vertexCount, const int* indices, std::size_t indexCount);
    void ExecText(const TextLayout& layout, const Rect& box, TextAnchor anchor, Color tint, int outline,
                  Color outlineColor);
    void ExecPushClip(const Rect& pixels);
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    // A sprite drawn over a parallelogram from its cached copy; false for any other quad.
    bool DrawTransformed(const std::shared_ptr<Texture>& texture, const Rect& region, const Quad& q,
                         Color tint);
    const CachedText* TextTexture(FontStyle style, int pixelSize, int outline, const std::string& text);
    void ApplyClip();
    void PurgeTextures();

    Engine& engine_;
    SortingLayers sortingLayers_;
    FontLibrary fonts_;
    int width_ = 720;
    int height_ = 1280;
    SDL_Surface* surface_ = nullptr;
    bool ownsSurface_ = true;  // false: the window's surface
    PixelCanvas canvas_;
    SpriteCache sprites_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Texture* windowTexture_ = nullptr;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::list<CachedText> textLru_;
    std::unordered_map<std::string, std::list<CachedText>::iterator> textIndex_;
    std::vector<Rect> clips_;
    std::vector<SortedRenderer*> renderers_;
    std::vector<SortedRenderer*> enabled_;  // by sequence
    std::uint64_t enabledChanges_ = 0;
    std::vector<Camera*> cameras_;
    std::uint64_t nextSequence_ = 1;
    int drawCalls_ = 0;
    int drawCallsLast_ = 0;
    int framesSincePurge_ = 0;
    bool recording_ = false;
    bool forceRedraw_ = true;
    int recordedClipDepth_ = 0;
    bool partialUnsafe_ = false;
    std::vector<DrawnCommand> drawn_;
    std::vector<PixelRect> dirty_;
    long long framesDrawn_ = 0;
    std::vector<DrawCommand> commands_;
    std::size_t commandCount_ = 0;
    std::vector<Vertex> recordedVertices_;
    std::vector<int> recordedIndices_;
    std::vector<TextLayout> recordedLayouts_;  // reused frame to frame, so copies rarely allocate
    std::size_t layoutCount_ = 0;
    bool occlusion_ = true;
    bool quietBranches_ = true;
    bool scrollReuse_ = true;
    std::vector<Rect> recordClips_;                  // the clip stack while recording
    std::vector<ScrolledFrame::Print> drawnPrints_;  // of the last drawn frame
    std::vector<ScrolledFrame::Print> prints_;
    bool printsValid_ = false;  // drawnPrints_ are what the target shows
    ScrolledFrame scroll_;
    bool scrolling_ = false;  // the frame being drawn moves scroll_.moved first
    long long pixelsDrawnLast_ = 0;
    long long pixelsMovedLast_ = 0;
    std::vector<PixelRect> visible_;                            // per command, in the area being drawn
    std::vector<std::pair<std::size_t, PixelRect>> occluders_;  // command index, the opaque pixels
};

}  // namespace engine
