#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SortedRenderer.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;
struct UiDrawContext;

// The root of a UI tree (its object's transform must be a RectTransform). A root canvas sizes itself:
// ScreenSpaceOverlay covers the screen in screen pixels (scaled by a CanvasScaler on the same object)
// and draws after every camera, by sort order; ScreenSpaceCamera covers the view of its camera and
// sorts among that camera's sprites by sorting layer and order; WorldSpace keeps the rect it is given
// and is drawn by its camera (or every camera that sees its layer). A nested canvas draws within its
// parent unless overrideSorting gives it its own place.
//
// Children draw in hierarchy order, later siblings on top, and pointer hits prefer the same order.
class Canvas : public SortedRenderer {
public:
    static constexpr std::uint32_t kKind = component_kind::kCanvas;
    Canvas() { addKind(kKind); }
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { SetDrawn(renderMode_, m); }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* c) {
        worldCamera_ = c;
        NoteChange();
    }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { SetDrawn(planeDistance_, d); }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool v) { SetDrawn(overrideSorting_, v); }

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels of a root canvas (its CanvasScaler's), else the root's.
    float scaleFactor() const;
    // The camera that turns screen points into this canvas's world points; null for overlays.
    const Camera* eventCamera() const;
    Vector3 ScreenToWorld(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // Screen-space (y up) box of a rect transform of this canvas.
    Rect ScreenRect(const RectTransform* rt) const;

    // Graphics under the point, top-most first among this canvas's own (not those of nested canvases
    // with their own raycaster). Used by the event system.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;

    // Sizes every root canvas and lays out their trees now.
    static void ForceUpdateCanvases();

    void PrepareFrame(int screenWidth, int screenHeight) override;
    void Draw(RenderContext& context) override;
    bool IsOverlay() const override;
    const Camera* TargetCamera() const override;
    bool IsDrawnByParent() const override;

private:
    void DrawObject(GameObject* go, UiDrawContext& ctx, float alpha);
    void DrawBranch(GameObject* go, UiDrawContext& ctx, float alpha);
    void RaycastObject(GameObject* go, Vector2 screen, bool blocks, int& depth,
                       std::vector<RaycastResult>& out) const;
    void PlaceRoot(int screenWidth, int screenHeight);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.f;
    bool overrideSorting_ = false;
};

}  // namespace engine
