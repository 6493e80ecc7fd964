#pragma once

#include <memory>  // before Event.h, which uses shared_ptr without including it

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace engine {

// Drags its content inside the viewport (its own rect when none is set) along the allowed axes. After
// a drag the content keeps moving with the drag's velocity, slowing by decelerationRate per second;
// Elastic lets the content be pulled past the edges and springs it back within elasticity seconds,
// Clamped never lets it leave. The drag callbacks are virtual so a subclass can share a drag with an
// outer scroller (a page strip that takes horizontal drags from a vertical list).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> onValueChanged;  // the normalized position

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    RectTransform* viewRect() const;
    // Content and view boxes in the view's local space; content smaller than the view grows to it.
    void UpdateBounds(Rect& view, Rect& content) const;
    // What must be added to the content's position (moved by delta) to bring it back inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalPointInView(Vector2 screen, Vector2& local) const;

private:
    void SetNormalizedOnAxis(int axis, float v);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
