/*
 * Holds the list of animated components and steps each active one once a frame. Join and Leave may
 * be called while OnAnimate is walking the list, so Leave only empties an entry and the removal
 * waits until the walk is over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/IAnimated.h"
#include "engine/core/Engine.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    return Engine::Get().GetSystem<AnimationSystem>();
}

void AnimationSystem::Join(Component* component) {
    // The interface pointer is found once here and stored beside the Ref, which tells whether it
    // may still be used.
    auto* animated = dynamic_cast<IAnimated*>(component);
    Engine* e = Engine::Current();
    if (!animated || !e) {
        return;
    }
    auto& members = e->GetSystem<AnimationSystem>().members_;
    for (auto& m : members) {
        if (m.component.get() == component) {
            return;
        }
    }
    members.push_back({Ref<Component>(component), animated});
}

void AnimationSystem::Leave(Component* component) {
    Engine* e = Engine::Current();
    if (!e) {
        return;
    }
    if (auto* sys = e->FindSystem<AnimationSystem>()) {
        for (auto& m : sys->members_) {
            if (m.component.get() == component) {
                // Erasing here would shift the entries under a running OnAnimate.
                m.component.reset();
            }
        }
    }
}

void AnimationSystem::OnAnimate() {
    const float dt = engine_.time().deltaTime();
    const float real = engine_.time().unscaledDeltaTime();
    // Members that join during the loop wait for the next frame. Indexing is needed because a join
    // can reallocate the vector.
    const std::size_t n = members_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = members_[i].component.get();
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        IAnimated* a = members_[i].animated;
        engine_.Call(c, "Animate", [a, dt, real] { a->Animate(dt, real); });
    }
    std::erase_if(members_, [](const Member& m) { return !m.component; });
}

}  // namespace engine
