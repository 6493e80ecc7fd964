/*
 * Tells whether an object may be interacted with or take raycasts by walking from it up through
 * its parents until an enabled group refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <typename F>
bool AllGroups(const GameObject* o, F&& allows) {
    for (; o; o = o->parent()) {
        if (!(o->componentKinds() & CanvasGroup::kKind)) {
            continue;
        }
        for (const auto& c : o->components()) {
            auto* g = Component::KindCast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) {
                continue;
            }
            if (!allows(*g)) {
                return false;
            }
            // Checked after allows, so a group that cuts off its parents still has its own say.
            // With no enabled group on the way up, the answer is true.
            if (g->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* o) {
    return AllGroups(o, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* o) {
    return AllGroups(o, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace engine
