#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when none) in a rect. Sliced keeps the sprite's nine-slice corners;
// Filled shows a share of it: horizontal and vertical from an edge, or radial over a full turn.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { SetDrawn(sprite_, std::move(s)); }
    Type type() const { return type_; }
    void setType(Type t) { SetDrawn(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { SetDrawn(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { SetDrawn(fillOrigin_, o); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a) { SetDrawn(fillAmount_, a < 0.f ? 0.f : (a > 1.f ? 1.f : a)); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v) { SetDrawn(fillClockwise_, v); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { SetDrawn(preserveAspect_, v); }
    // Scales the nine-slice corners (more is smaller corners).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) { SetDrawn(ppuMultiplier_, m > 0.f ? m : 1.f); }

    void DrawGraphic(UiDrawContext& context) override;
    float PreferredSize(int axis) const override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.f;
};

}  // namespace engine
