#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SortedRenderer.h"
#include "engine/ui/PointMemo.h"

namespace engine {

class Canvas;

// What a graphic needs while its canvas draws it.
struct UiDrawContext {
    RenderContext& render;
    float alpha = 1.f;  // product of the canvas groups above
    std::uint64_t view = 0;    // a key of the canvas, camera and target the walk draws for
    std::uint32_t epoch = 0;   // the engine's change epoch the walk draws in; 0: keeps no branch
    int withMaterial = 0;      // graphics drawn with a material so far (see Graphic::hasMaterial)
};

// Base of what a canvas draws inside a rect transform: images and texts. The colour is the graphic's
// own; selectables add a tint on top without touching it.
class Graphic : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kGraphic;
    Graphic() { addKind(kKind); }
    Color color() const { return color_; }
    virtual void setColor(Color c) { SetDrawn(color_, c); }
    // Takes part in pointer raycasts.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }
    Color tint() const { return tint_; }
    void setTint(Color c) { SetDrawn(tint_, c); }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Whether the screen point falls on the graphic's rect.
    bool Raycast(Vector2 screenPoint, const Canvas& canvas) const;
    // The material drawn with; material() is the graphic's own instance, made on first use.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) {
        material_.setShared(std::move(m));
        NoteChange();
    }
    Material& material() {
        NoteChange();
        return material_.instance();
    }
    // A material may be changed by whoever shares it, unseen by this graphic: a walk that keeps what
    // a branch drew does not keep a branch that draws with one.
    bool hasMaterial() const { return material_.shared() != nullptr; }

    // The colour drawn: colour through the material, times tint times the groups' alpha.
    Color DrawColor(float alpha) const {
        const Color c = material_.Apply(color_);
        return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alpha};
    }

    // Reads only the graphic's own settings, set through SetDrawn, and its rect transform: a canvas
    // passes over a branch that drew nothing while none of these changed (see GameObject::NoteChange).
    virtual void DrawGraphic(UiDrawContext& context) = 0;
    // Size the graphic would like in canvas units (layout), per axis (0 x, 1 y).
    virtual float PreferredSize(int /*axis*/) const { return 0.f; }
    // Sets the rect to the preferred size.
    void SetNativeSize();

protected:
    // Starts a draw placed by the rect transform; PixelsOf then gives its points in pixels.
    void BeginPoints(const RectTransform* rt, const UiDrawContext& ctx) { points_.Begin(rt, ctx.render); }
    Vector2 PixelsOf(const UiDrawContext& ctx, Vector2 local) { return points_.Pixels(ctx.render, local); }

private:
    PointMemo points_;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    MaterialSlot material_;
};

}  // namespace engine
