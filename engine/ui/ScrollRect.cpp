/*
 * Moves a content rect inside a view rect in response to drags, wheel steps and leftover velocity.
 * Each move ends in SetContentAnchoredPosition, which holds switched-off axes still and reports
 * real changes. CalculateOffset measures how far a proposed move would open a gap at an edge:
 * Clamped removes the gap, Elastic allows part of it and LateUpdate springs it back. OnBeginDrag
 * has to record the start points before OnDrag can act. LateUpdate then estimates velocity while
 * the drag lasts and spends it afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring toward target, as the elastic return uses.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.f) == (out > target)) {
        // The velocity is dropped too, or the next step would carry the value past the target
        // again.
        out = target;
        velocity = 0.f;
    }
    return out;
}
}  // namespace

// Can return null when there is no viewport and the own transform is not a RectTransform, so
// callers check it.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) {
        return v;
    }
    return Component::KindCast<RectTransform>(transform());
}

void ScrollRect::UpdateBounds(Rect& view, Rect& content) const {
    const RectTransform* v = viewRect();
    const RectTransform* c = content_.get();
    view = v ? v->rect() : Rect{};
    // With either rect missing the boxes are equal, which gives a zero offset and a normalized
    // position of 0.
    if (!c || !v) {
        content = view;
        return;
    }
    const Rect cr = c->rect();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are mapped, not just two, so a rotated or scaled content still gets a box
    // that encloses it.
    for (Vector2 p : {cr.min(), Vector2{cr.x + cr.width, cr.y}, cr.max(), Vector2{cr.x, cr.y + cr.height}}) {
        const Vector3 l = v->InverseTransformPoint(c->TransformPoint(p));
        minX = std::min(minX, l.x);
        minY = std::min(minY, l.y);
        maxX = std::max(maxX, l.x);
        maxY = std::max(maxY, l.y);
    }
    content = {minX, minY, maxX - minX, maxY - minY};
    // Content smaller than the view sits where its pivot puts it.
    const Vector2 pivot = c->pivot();
    // Growing the box makes short content count as exactly filling the view, so the offset pins it
    // in place. For a content 60 wide, a view 100 wide and pivot 0.5, the excess of 40 moves the
    // left edge by -20.
    if (content.width < view.width) {
        const float excess = view.width - content.width;
        content.x -= excess * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        const float excess = view.height - content.height;
        content.y -= excess * pivot.y;
        content.height = view.height;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    Rect view;
    Rect content;
    UpdateBounds(view, content);
    if (horizontal_) {
        const float min = content.x + delta.x;
        const float max = content.x + content.width + delta.x;
        // The content box is at least as large as the view, so a gap can be open at one end of an
        // axis but not at both. The small tolerance keeps rounding noise from counting as a gap.
        if (min > view.x + 1e-4f) {
            offset.x = view.x - min;
        } else if (max < view.x + view.width - 1e-4f) {
            offset.x = view.x + view.width - max;
        }
    }
    if (vertical_) {
        const float min = content.y + delta.y;
        const float max = content.y + content.height + delta.y;
        if (max < view.y + view.height - 1e-4f) {
            offset.y = view.y + view.height - max;
        } else if (min > view.y + 1e-4f) {
            offset.y = view.y - min;
        }
    }
    return offset;
}

// Turns a pull past the edge into a smaller visible one that approaches viewSize but does not
// reach it. A pull of 100 in a view of 200 gives (1 - 1/1.275) * 200, about 43. The sign of the
// pull is kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.f) {
        return 0.f;
    }
    const float sign = over < 0.f ? -1.f : 1.f;
    return (1.f - 1.f / (std::abs(over) * 0.55f / viewSize + 1.f)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) {
        return;
    }
    const Vector2 now = c->anchoredPosition();
    if (!horizontal_)
        position.x = now.x;
    if (!vertical_)
        position.y = now.y;
    // Listeners hear only of real moves, and they run after the position is set, so they read the
    // new state.
    if (position != now) {
        c->setAnchoredPosition(position);
        onValueChanged.Invoke(normalizedPosition());
    }
}

// Goes from screen to world through the canvas, then into the view's space. On false, local is
// left untouched.
bool ScrollRect::LocalPointInView(Vector2 screen, Vector2& local) const {
    const RectTransform* v = viewRect();
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!v || !canvas) {
        return false;
    }
    local = v->InverseTransformPoint(canvas->ScreenToWorld(screen));
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) {
        velocity_ = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) {
        return;
    }
    // Without a valid start point the drag never begins, and OnDrag then ignores the pointer
    // because dragging_ stays false.
    if (!LocalPointInView(data.position, pointerStartLocal_)) {
        return;
    }
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content_) {
        return;
    }
    Vector2 local;
    if (!LocalPointInView(data.position, local)) {
        return;
    }
    // Measured from the start of the drag rather than from the last event, so the rubber-band
    // reduction below does not pile up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view;
        Rect content;
        UpdateBounds(view, content);
        // Adding the offset put the content exactly at the edge. Taking away the reduced pull lets
        // it go past again, about 43 units for a pull of 100 in a view of 200.
        if (offset.x != 0.f)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.f)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) {
        return;
    }
    // One wheel unit moves the content 20 units at sensitivity 1.
    Vector2 delta = data.scrollDelta * (20.f * scrollSensitivity_);
    delta.x = -delta.x;  // wheel right moves content left
    // A list that scrolls only vertically also answers to a mostly sideways wheel; the minus
    // undoes the flip above.
    if (vertical_ && !horizontal_ && std::abs(delta.x) > std::abs(delta.y))
        delta.y = -delta.x;
    Vector2 position =
        content_->anchoredPosition() + Vector2{horizontal_ ? delta.x : 0.f, vertical_ ? -delta.y : 0.f};
    // Elastic is not corrected here, so a wheel step may pass the edge and LateUpdate brings it
    // back.
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Otherwise the first velocity sample after enabling again would be taken against an old
    // position.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) {
        return;
    }
    // Unscaled time keeps scrolling alive when the game's time scale is zero.
    const float dt = Engine::Get().time().unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0.f && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over, starting from the current velocity, so a fling
            // runs on into the overshoot before it returns. This works with inertia off as well.
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0.f) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity_, dt);
                if (std::abs(speed) < 1.f)
                    speed = 0.f;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                // Exponential decay never reaches zero by itself, so speeds under one unit per
                // second are cut off and the content can come to rest.
                if (std::abs(At(velocity_, axis)) < 1.f)
                    At(velocity_, axis) = 0.f;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            const Vector2 fix = CalculateOffset(position - c->anchoredPosition());
            position += fix;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.f && hasPrev_) {
        const Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths out jumpy pointer samples. At 60 frames per second each frame takes in
        // about a sixth of the fresh speed.
        velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.f, dt * 10.f));
    }
    // Recorded while idle too, so the first frame of a drag already has a position to compare
    // with.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view;
    Rect content;
    UpdateBounds(view, content);
    Vector2 n;
    // A content 300 wide at x -50 in a view 100 wide at x 0 gives 50 / 200 = 0.25. Content pulled
    // past an edge gives values outside 0..1. The size check avoids dividing by nearly zero.
    n.x = content.width > view.width + 1e-4f ? (view.x - content.x) / (content.width - view.width) : 0.f;
    n.y = content.height > view.height + 1e-4f ? (view.y - content.y) / (content.height - view.height) : 0.f;
    return n;
}

// The axes move one after the other, so listeners can be called twice, the first time with only x
// updated.
void ScrollRect::setNormalizedPosition(Vector2 p) {
    setHorizontalNormalizedPosition(p.x);
    setVerticalNormalizedPosition(p.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(0, v);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(1, v);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
    RectTransform* c = content_.get();
    if (!c)
        return;
    Rect view;
    Rect content;
    UpdateBounds(view, content);
    const bool x = axis == 0;
    const float hidden = x ? content.width - view.width : content.height - view.height;
    // The inverse of normalizedPosition: 0.25 with 200 units hidden puts the content's low edge 50
    // below the view's. v is not limited to 0..1 here.
    const float target = (x ? view.x : view.y) - v * hidden;
    Vector2 pos = c->anchoredPosition();
    (x ? pos.x : pos.y) += target - (x ? content.x : content.y);
    // Moves along this axis even when dragging along it is switched off.
    bool& allowed = x ? horizontal_ : vertical_;
    const bool was = allowed;
    allowed = true;
    SetContentAnchoredPosition(pos);
    allowed = was;
    (x ? velocity_.x : velocity_.y) = 0.f;
}

}  // namespace engine
