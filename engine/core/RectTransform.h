#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

// A UI transform: placed by anchors (fractions of the parent's rect), a pivot, a size delta and an
// anchored position, as a canvas lays it out. The local position follows from these whenever the
// layout is applied; a root rect (the canvas) has its size set directly.
class RectTransform : public Transform {
public:
    static constexpr std::uint32_t kKind = component_kind::kRectTransform;
    RectTransform() { addKind(kKind); }
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v) {
        SetDrawn(anchorMin_, v);
        ApplyLayout();
    }
    void setAnchorMax(Vector2 v) {
        SetDrawn(anchorMax_, v);
        ApplyLayout();
    }
    void setAnchors(Vector2 min, Vector2 max) {
        SetDrawn(anchorMin_, min);
        SetDrawn(anchorMax_, max);
        ApplyLayout();
    }
    void setPivot(Vector2 v) {
        SetDrawn(pivot_, v);
        ApplyLayout();
    }
    void setAnchoredPosition(Vector2 v) {
        SetDrawn(anchoredPosition_, v);
        ApplyLayout();
    }
    void setSizeDelta(Vector2 v) {
        SetDrawn(sizeDelta_, v);
        ApplyLayout();
    }
    // Size along each axis, taking stretched anchors into account.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space, relative to the pivot.
    Rect rect() const;
    // The rect's corners in world space, ignoring rotation of this or its parents.
    Rect worldRect() const;

    // Recomputes this rect's local position from its anchors and its parent's rect, then its children's.
    void ApplyLayout();
    // Size of the parent's rect, or zero for a root.
    Vector2 ParentSize() const;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
