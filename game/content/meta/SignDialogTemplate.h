#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// "Sign": the seven-day sign-in's panel: six day cells in two rows and the larger seventh below, each
// with up to three rewards, its tick and shade; the claim and the video buttons with their masks and the
// come-back note, bound to Sign.
class SignDialogTemplate {
public:
    static constexpr const char* kName = "Sign";
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
