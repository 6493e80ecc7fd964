#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/services/pool/GenericObjectPool.h"

namespace game {

// The pool's operations as called on a template or a copy; most forward to GenericObjectPool. The one
// of its own is the delayed recycle.
class GenericObjectPoolExtensions {
public:
    using Created = GenericObjectPool::Created;

    static void CreatePool(const std::string& prefab) { GenericObjectPool::CreatePool(prefab, 0, {}); }
    static void CreatePool(const std::string& prefab, int initialPoolSize, const Created& onCreated = {}) {
        GenericObjectPool::CreatePool(prefab, initialPoolSize, onCreated);
    }
    static void CreatePool(const std::string& prefab, const Created& onCreated) {
        GenericObjectPool::CreatePool(prefab, 0, onCreated);
    }
    static void Recycle(engine::GameObject* obj) { GenericObjectPool::Recycle(obj); }
    // Recycles obj once `after` seconds of game time have passed, calling onRecycle(obj) just before.
    // A copy destroyed meanwhile is left alone.
    static void Recycle(engine::GameObject* obj, float after,
                        std::function<void(engine::GameObject*)> onRecycle);
};

}  // namespace game
