#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const Transform* t) {
    return Component::KindCast<RectTransform>(t->parent());
}
}  // namespace

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect(this);
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
    // Anchors at one point add nothing of the parent's size (a nought times a finite size, added to
    // a size that is not nought, leaves its bits): most rects need not walk up to the root.
    if (anchorMin_ == anchorMax_ && sizeDelta_.x != 0.f && sizeDelta_.y != 0.f) {
        return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    }
    const Vector2 parent = ParentSize();
    const Vector2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parent.x,
                       sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parent.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::worldRect() const {
    const Rect r = rect();
    const Vector3 a = TransformPoint({r.x, r.y, 0.f});
    const Vector3 b = TransformPoint({r.x + r.width, r.y + r.height, 0.f});
    const float minX = a.x < b.x ? a.x : b.x;
    const float minY = a.y < b.y ? a.y : b.y;
    return {minX, minY, (a.x < b.x ? b.x - a.x : a.x - b.x), (a.y < b.y ? b.y - a.y : a.y - b.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 parent = ParentSize();
    Vector2 size2 = sizeDelta_;
    if (axis == 0) {
        size2.x = size - (anchorMax_.x - anchorMin_.x) * parent.x;
    } else {
        size2.y = size - (anchorMax_.y - anchorMin_.y) * parent.y;
    }
    SetDrawn(sizeDelta_, size2);
    ApplyLayout();
}

void RectTransform::ApplyLayout() {
    if (const RectTransform* p = ParentRect(this)) {
        const Rect pr = p->rect();
        // Where the anchor box starts in the parent's local space, then this pivot inside it.
        const float anchorX = pr.x + pr.width * anchorMin_.x;
        const float anchorY = pr.y + pr.height * anchorMin_.y;
        const float boxW = pr.width * (anchorMax_.x - anchorMin_.x);
        const float boxH = pr.height * (anchorMax_.y - anchorMin_.y);
        Vector3 local = localPosition();
        local.x = anchorX + boxW * pivot_.x + anchoredPosition_.x;
        local.y = anchorY + boxH * pivot_.y + anchoredPosition_.y;
        setLocalPosition(local);
    }
    if (GameObject* go = gameObject()) {
        for (const auto& child : go->children()) {
            if (auto* rt = Component::KindCast<RectTransform>(child->transform())) {
                rt->ApplyLayout();
            }
        }
    }
}

}  // namespace engine
