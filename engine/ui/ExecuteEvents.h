#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Calls a handler interface on an object's components, or the first object up the hierarchy that has
// one. Only active and enabled components receive events; a throwing handler is reported and the
// others still run.
struct ExecuteEvents {
    template <typename I>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) {
            return false;
        }
        for (const auto& c : go->components()) {
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    template <typename I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* o = go; o; o = o->parent()) {
            if (CanHandle<I>(o)) {
                return o;
            }
        }
        return nullptr;
    }

    template <typename I, typename F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!CanHandle<I>(go)) {
            return false;
        }
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components()) {
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) {
                targets.emplace_back(c.get());
            }
        }
        for (const auto& t : targets) {
            if (Component* c = t.get(); c && c->isActiveAndEnabled()) {
                Engine::Get().Call(c, "UI event", [&] { fn(*dynamic_cast<I*>(c)); });
            }
        }
        return true;
    }

    // Executes on the first object up from go that handles I; returns it (or null).
    template <typename I, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<I>(go);
        if (target) {
            Execute<I>(target, fn);
        }
        return target;
    }
};

}  // namespace engine
