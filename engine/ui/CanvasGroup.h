#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha, interactivity and raycast blocking for a whole subtree, combined with the groups above unless
// ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKind = component_kind::kCanvasGroup;
    CanvasGroup() { addKind(kKind); }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { SetDrawn(alpha_, a < 0.f ? 0.f : (a > 1.f ? 1.f : a)); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) { SetDrawn(ignoreParentGroups_, v); }

    // Combined over the object and its parents (enabled groups only).
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
