#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Renderer;

// What a renderer sees while it draws: the target and, for world drawing, the camera.
struct RenderContext {
    Renderer& renderer;
    const Camera* camera;  // null for screen-space overlays
    int width;
    int height;
    // A world point in target pixels (y down). For overlays world space is screen pixels (y up).
    Vector2 ToPixels(Vector3 world) const;
};

// Base of everything drawn in sorted order: sprites, world text, canvases. Registers itself with the
// engine's renderer while it exists and draws while active and enabled.
class SortedRenderer : public Component {
public:
    SortedRenderer();
    ~SortedRenderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    std::uint64_t sequence() const { return sequence_; }
    // Sorting with another renderer: drawn right after it, at its place among all others, and ordered
    // among the others that sort with it by their own layer and order. What a window shows in sprites
    // then stays under any window stacked above it. Null (or gone): sorted on its own.
    SortedRenderer* sortingGroup() const { return sortingGroup_.get(); }
    void setSortingGroup(SortedRenderer* group) { sortingGroup_ = group; }
    // The material drawn with; material() is the renderer's own instance, made on first use.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    Material& material() { return material_.instance(); }

    // Called every frame before drawing with the screen size, also when nothing is drawn.
    // Kept in the renderer's list of enabled renderers; final, so no subclass can leave it out.
    void OnEnable() final;
    void OnDisable() final;

    virtual void PrepareFrame(int /*screenWidth*/, int /*screenHeight*/) {}
    virtual void Draw(RenderContext& context) = 0;
    // Drawn after all cameras, in screen space.
    virtual bool IsOverlay() const { return false; }
    // The one camera that draws this; null: every camera whose culling mask has the object's layer.
    virtual const Camera* TargetCamera() const { return nullptr; }
    // Drawn as part of another renderer (a nested canvas inside its parent canvas): skipped in sorting.
    virtual bool IsDrawnByParent() const { return false; }

protected:
    Renderer* renderer() const { return renderer_; }
    // The colour drawn: c through the material.
    Color MaterialColor(Color c) const { return material_.Apply(c); }

private:
    Renderer* renderer_ = nullptr;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    std::uint64_t sequence_ = 0;
    Ref<SortedRenderer> sortingGroup_;
    MaterialSlot material_;
};

}  // namespace engine
