/*
 * Answers how much room a rect wants along an axis from the enabled components on its object. A
 * query stops at the first source that has an answer, and a layout group answers by asking the
 * same about its children, so one call can descend through a whole nested layout.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Layouts ask this of every child each frame: the object's kinds answer most without a look.
template <typename T>
T* EnabledOn(const RectTransform* rt) {
    const GameObject* go = rt->gameObject();
    if (!(go->componentKinds() & T::kKind)) {
        return nullptr;
    }
    // With several enabled components of the kind, the first in component order is used.
    for (const auto& c : go->components()) {
        if (auto* t = Component::KindCast<T>(c.get()); t && t->enabled()) {
            return t;
        }
    }
    return nullptr;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    const LayoutElement* le = EnabledOn<LayoutElement>(rt);
    return le && le->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* le = EnabledOn<LayoutElement>(rt)) {
        const float v = axis == 0 ? le->minWidth : le->minHeight;
        // Zero is a real override; only a negative value falls through to the group.
        if (v >= 0.f) {
            return v;
        }
    }
    if (const LayoutGroup* g = EnabledOn<LayoutGroup>(rt)) {
        return g->MinSize(axis);
    }
    return 0.f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    // The minimum is a floor under every result below: a preferred width of 50 with a minimum of
    // 80 gives 80.
    float minSize = GetMinSize(rt, axis);
    if (const LayoutElement* le = EnabledOn<LayoutElement>(rt)) {
        const float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0.f) {
            return std::max(v, minSize);
        }
    }
    if (const LayoutGroup* g = EnabledOn<LayoutGroup>(rt)) {
        return std::max(g->PreferredSize(axis), minSize);
    }
    float best = minSize;
    if (!(rt->gameObject()->componentKinds() & Graphic::kKind)) {
        return best;
    }
    for (const auto& c : rt->gameObject()->components()) {
        if (auto* g = Component::KindCast<Graphic>(c.get()); g && g->enabled()) {
            // Several graphics on one object do not add up; the largest decides.
            best = std::max(best, g->PreferredSize(axis));
        }
    }
    return best;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (const LayoutElement* le = EnabledOn<LayoutElement>(rt)) {
        const float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0.f) {
            return v;
        }
    }
    if (const LayoutGroup* g = EnabledOn<LayoutGroup>(rt)) {
        return g->FlexibleSize(axis);
    }
    // Without a weight of its own the rect takes no share of spare space, unless the parent forces
    // it to expand.
    return 0.f;
}

}  // namespace engine
