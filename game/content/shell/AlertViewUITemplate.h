#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The canvas toast "AlertViewUIPrefab": stretched over the rectangle it is shown in, a bold white
// label over a soft dark shadow copy.
class AlertViewUITemplate {
public:
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
