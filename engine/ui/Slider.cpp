/*
 * Converts a pointer position on the slider's rect into a value, and the value into anchors for
 * the fill and handle. Value changes pass through Set, which limits and rounds, then refreshes the
 * visuals, then notifies. UpdateVisuals and UpdateFromPointer mirror reversed directions in the
 * same way and must stay in step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: 15 between 20 and 10 gives -5 / -10
    // = 0.5.
    return max_ == min_ ? 0.f : std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float v) {
    setValue(min_ + (max_ - min_) * v);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs ordered limits, and min_ may be above max_.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) {
        v = std::round(v);
    }
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because a new limit alone moves the fill and handle.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect_.get()) {
        Vector2 amin{0.f, 0.f};
        Vector2 amax{1.f, 1.f};
        // At 0.25 a right-to-left fill spans 0.75 to 1.
        if (reversed) {
            (axis == 0 ? amin.x : amin.y) = 1.f - n;
        } else {
            (axis == 0 ? amax.x : amax.y) = n;
        }
        f->setAnchors(amin, amax);
    }
    if (RectTransform* h = handleRect_.get()) {
        // Both anchors share this point along the axis, so the handle moves without stretching.
        const float at = reversed ? 1.f - n : n;
        Vector2 amin{0.f, 0.f};
        Vector2 amax{1.f, 1.f};
        (axis == 0 ? amin.x : amin.y) = at;
        (axis == 0 ? amax.x : amax.y) = at;
        h->setAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    auto* rt = Component::KindCast<RectTransform>(transform());
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!rt || !canvas) {
        return;
    }
    const Vector3 local = rt->InverseTransformPoint(canvas->ScreenToWorld(data.position));
    const Rect r = rt->rect();
    const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // Subtracting the rect's origin counts from its low edge: -50 in a rect from -100 to 100 gives
    // 0.25, or 0.75 when reversed. An empty rect gives 0.
    float n = vertical ? (r.height > 0.f ? (local.y - r.y) / r.height : 0.f)
                       : (r.width > 0.f ? (local.x - r.x) / r.width : 0.f);
    n = std::clamp(n, 0.f, 1.f);
    setNormalizedValue(reversed ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        UpdateFromPointer(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        UpdateFromPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace engine
