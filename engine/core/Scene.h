#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the owner of its root objects. The engine keeps one active scene and one persistent
// scene for objects kept across scene loads.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
