#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The world-space toast "AlertViewPrefab": a bold white text with a dark outline, drawn in front of
// every popup.
class AlertViewTemplate {
public:
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
