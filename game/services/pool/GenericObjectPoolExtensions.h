/*
 * Gives callers one static front for the pool, with overloads that fill in the arguments a caller
 * leaves out and pass the rest on. It keeps no state of its own, so what a call returns is what
 * GenericObjectPool returns. The untyped calls deal in GameObject pointers, the templates in
 * pointers to T. The delayed recycle ends in the same GenericObjectPool::Recycle call as the
 * immediate one.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/pool/GenericObjectPool.h"

namespace game {

// The pool's operations as called on a template or a copy; all but the delayed recycle forward to
// GenericObjectPool.
class GenericObjectPoolExtensions {
public:
    using Created = GenericObjectPool::Created;
    using Objects = std::vector<engine::GameObject*>;

    // Asks for no idle copies up front and sets no creation callback.
    static void CreatePool(const std::string& prefab) { GenericObjectPool::CreatePool(prefab, 0, {}); }
    static void CreatePool(const std::string& prefab, int initialPoolSize, const Created& onCreated = {}) {
        GenericObjectPool::CreatePool(prefab, initialPoolSize, onCreated);
    }
    // A lambda as the second argument lands here, because it cannot convert to the int of the
    // overload above.
    static void CreatePool(const std::string& prefab, const Created& onCreated) {
        GenericObjectPool::CreatePool(prefab, 0, onCreated);
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent,
                                     engine::Vector3 position, engine::Vector3 rotation) {
        return GenericObjectPool::Spawn(prefab, parent, position, rotation);
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent,
                                     engine::Vector3 position) {
        return GenericObjectPool::Spawn(prefab, parent, position);
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Vector3 position,
                                     engine::Vector3 rotation) {
        return GenericObjectPool::Spawn(prefab, position, rotation);
    }
    static engine::GameObject* Spawn(const std::string& prefab, engine::Transform* parent) {
        return GenericObjectPool::Spawn(prefab, parent);
    }
    // The type of the second argument alone decides its meaning: a Vector3 is a position, a
    // Transform pointer a parent.
    static engine::GameObject* Spawn(const std::string& prefab, engine::Vector3 position) {
        return GenericObjectPool::Spawn(prefab, position);
    }
    static engine::GameObject* Spawn(const std::string& prefab) { return GenericObjectPool::Spawn(prefab); }
    // T cannot be deduced from the arguments, so callers have to write Spawn<T>(...); a call
    // without it picks one of the overloads above.
    template <typename T>
    static T* Spawn(const std::string& prefab, engine::Transform* parent = nullptr,
                    engine::Vector3 position = {}, engine::Vector3 rotation = {}) {
        return GenericObjectPool::Spawn<T>(prefab, parent, position, rotation);
    }

    static void Recycle(engine::GameObject* obj) { GenericObjectPool::Recycle(obj); }
    // A bare nullptr fits both this overload and the GameObject one, which makes the call
    // ambiguous; pass a typed pointer.
    static void Recycle(engine::Component* component) { GenericObjectPool::Recycle(component); }
    static void RecycleAll(const std::string& prefab) { GenericObjectPool::RecycleAll(prefab); }
    static int CountPooled(const std::string& prefab) { return GenericObjectPool::CountPooled(prefab); }
    static int CountSpawned(const std::string& prefab) { return GenericObjectPool::CountSpawned(prefab); }

    static Objects GetPooled(const std::string& prefab) { return GenericObjectPool::GetPooled(prefab); }
    // An Objects list also fits the template below with T as GameObject; the compiler prefers this
    // non-template overload.
    static Objects GetPooled(const std::string& prefab, Objects* list, bool appendList = false) {
        return GenericObjectPool::GetPooled(prefab, list, appendList);
    }
    static Objects GetSpawned(const std::string& prefab) { return GenericObjectPool::GetSpawned(prefab); }
    static Objects GetSpawned(const std::string& prefab, Objects* list, bool appendList = false) {
        return GenericObjectPool::GetSpawned(prefab, list, appendList);
    }
    // T can come from the list argument; without a list it has to be written out, as in
    // GetPooled<T>(prefab).
    template <typename T>
    static std::vector<T*> GetPooled(const std::string& prefab, std::vector<T*>* list = nullptr,
                                     bool appendList = false) {
        return GenericObjectPool::GetPooled<T>(prefab, list, appendList);
    }
    template <typename T>
    static std::vector<T*> GetSpawned(const std::string& prefab, std::vector<T*>* list = nullptr,
                                      bool appendList = false) {
        return GenericObjectPool::GetSpawned<T>(prefab, list, appendList);
    }

    // Recycles obj once `after` seconds of game time have passed, calling onRecycle(obj) just before.
    // A copy destroyed meanwhile is left alone.
    static void Recycle(engine::GameObject* obj, float after,
                        std::function<void(engine::GameObject*)> onRecycle);
};

}  // namespace game
