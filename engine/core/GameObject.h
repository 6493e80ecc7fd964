#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

// A node of the scene: a name, tag, layer, active flag, ordered children and components. Owned by its
// parent, or by its scene when it is a root. Create objects with GameObject::Create and destroy them
// with Engine's Destroy; never delete them.
class GameObject final : public Object {
public:
    enum class TransformKind { Plain, Rect };

    // A new active object in the active scene, under parent when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr,
                              TransformKind kind = TransformKind::Plain);
    // A UI object: its transform is a RectTransform.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, TransformKind::Rect);
    }
    // First object with that name (or "root/child" path) in the loaded scenes; null when missing.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyRequested_ || !alive(); }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static_cast<Component*>(raw)->callbacks_ = component_callback::Of<T>();
        static_cast<Component*>(raw)->typeKey_ = &component_type_key<T>;
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = ComponentCast<T>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        return AddComponent<T>();
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (auto* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Its components' kinds together (Component::kinds): a walk over every object each frame tests
    // this before it looks at any component.
    std::uint32_t componentKinds() const { return componentKinds_; }
    // At least the kinds of this object and of every object below it: it grows as components and
    // children arrive and is not narrowed when they go, so a walk may skip a subtree without a kind
    // it looks for, never miss one.
    std::uint32_t subtreeKinds() const { return subtreeKinds_; }
    // The engine's change epoch when something drawing can see last changed on this object or below it
    // (its transform, rect, activity, components, children or a drawn component's settings).
    std::uint32_t changeEpoch() const { return changeEpoch_; }
    // Marks this object and those above it changed in the current epoch.
    void NoteChange();
    // What a drawing walk left here the last time this branch drew nothing: the epoch it looked in
    // and a key of what it read from above. While the key holds and nothing below changed since, the
    // branch draws nothing again. Owned by the walk; an epoch of 0 is no memo.
    struct QuietBranch {
        std::uint32_t epoch = 0;
        std::uint64_t key = 0;
    };
    QuietBranch& quietBranch() { return quietBranch_; }
    // The components whose class has a contact callback, in component order.
    const std::vector<Component*>& contactReceivers() const { return contactReceivers_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    // Adds kinds to this object's subtree kinds and to those of the objects above it.
    void NoteKindsBelow(std::uint32_t kinds);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    std::uint32_t componentKinds_ = 0;
    std::uint32_t subtreeKinds_ = 0;
    std::uint32_t changeEpoch_ = 0;
    QuietBranch quietBranch_;
    std::vector<Component*> contactReceivers_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Read for every component in every frame loop: inline.
inline Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}

}  // namespace engine
