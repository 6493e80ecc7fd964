/*
 * Finds a graphic's rect and canvas, and tests screen points against that rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return Component::KindCast<RectTransform>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Canvas& canvas) const {
    const RectTransform* rt = rectTransform();
    if (!rt) {
        return false;
    }
    // A graphic scaled flat to nothing (popped out, or not yet popped in) covers no point.
    const Vector3 scale = rt->lossyScale();
    if (scale.x == 0.f || scale.y == 0.f) {
        return false;
    }
    const Vector3 world = canvas.ScreenToWorld(screenPoint);
    // Testing in the rect's own space lets a rotated or scaled graphic be hit by its true shape
    // rather than its screen box.
    const Vector3 local = rt->InverseTransformPoint(world);
    return rt->rect().Contains({local.x, local.y});
}

void Graphic::SetNativeSize() {
    if (RectTransform* rt = rectTransform()) {
        // PreferredSize is 0 unless a subclass overrides it, which gives a zero size delta.
        rt->setSizeDelta({PreferredSize(0), PreferredSize(1)});
    }
}

}  // namespace engine
