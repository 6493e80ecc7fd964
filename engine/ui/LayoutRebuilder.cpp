/*
 * Walks an object tree and runs its enabled fitters and layout groups, parents before children.
 * The order matters because a group shares out the rect its own fitter has just sized, and a
 * child's layout reads the rect its parent has just given it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
void Visit(GameObject* go) {
    // Most of a large screen (the map's nodes) holds no layout at all.
    if (!go->activeInHierarchy() ||
        !(go->subtreeKinds() & (ContentSizeFitter::kKind | LayoutGroup::kKind))) {
        return;
    }
    // These are the object's own kinds; one that merely has layouts below it goes straight on to
    // its children.
    const std::uint32_t kinds = go->componentKinds();
    if (kinds & ContentSizeFitter::kKind) {
        for (const auto& c : go->components()) {
            if (auto* f = Component::KindCast<ContentSizeFitter>(c.get()); f && f->enabled()) {
                f->SetLayout();
            }
        }
    }
    if (kinds & LayoutGroup::kKind) {
        for (const auto& c : go->components()) {
            if (auto* g = Component::KindCast<LayoutGroup>(c.get()); g && g->enabled()) {
                g->SetLayout();
            }
        }
    }
    for (const auto& child : go->children()) {
        Visit(child.get());
    }
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (root && root->gameObject()) {
        Visit(root->gameObject());
    }
}

}  // namespace engine
