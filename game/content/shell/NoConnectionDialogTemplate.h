#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// "NoConnectionPrefab": the no-connection dialog on the panel every pop-up shares, with its title,
// its message, an OK button and the round close button.
class NoConnectionDialogTemplate {
public:
    static constexpr const char* kName = "NoConnectionPrefab";

    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
