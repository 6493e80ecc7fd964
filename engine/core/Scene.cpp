/*
 * Moves root objects into and out of a scene's owning list, fixing their parent and scene pointers
 * on the way in.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    // A negative or past-the-end index appends: with three roots, 1 inserts before the second and
    // 3 goes last.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [object](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) {
        return nullptr;
    }
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
