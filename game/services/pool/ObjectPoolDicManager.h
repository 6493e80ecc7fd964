#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Hands out copies of templates by name; a copy is free again as soon as it is inactive, released or
// not. Copies are named after their template with "(Clone)" appended.
class ObjectPoolDicManager : public engine::Component {
public:
    // Names of the templates this pool copies (what an editor would list).
    std::vector<std::string> objects;

    void Awake() override;

    // A new copy (no parent) listed for reuse; none, after a console error, for an unknown name.
    engine::GameObject* NewObject(const std::string& name);
    // The first inactive copy of the name, else a new one; activated.
    engine::GameObject* GetObject(const std::string& name);
    template <typename T>
    T* GetObject(const std::string& name) {
        engine::GameObject* object = GetObject(name);
        if (!object) {
            return nullptr;
        }
        T* component = object->GetComponent<T>();
        if (!component) {
            ReportMissingComponent(name);
        }
        return component;
    }
    bool HasObject(const std::string& name) const;
    // Deactivates the copy so that the next GetObject may hand it out again.
    void Release(engine::GameObject* obj);

    engine::Transform* myTransform() const { return myTransform_; }
    // Live copies made so far for the name.
    std::size_t CopyCount(const std::string& name) const;

private:
    void ReportMissingComponent(const std::string& name) const;

    engine::Transform* myTransform_ = nullptr;
    std::map<std::string, std::string> dicObjects;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
};

}  // namespace game
