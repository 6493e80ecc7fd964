#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The main scene's dialog layer "DialogLayer": the dialog manager, its hider (a black world-space
// image that dims and blocks what is behind a pop-up) and the full-screen layer pages are made under.
// The scene sets the manager's UI camera and animation queue.
class DialogLayerTemplate {
public:
    static constexpr const char* kName = "DialogLayer";
    // Pop-ups are made at z -8.36; the hider stands just behind them.
    static constexpr float kHiderZ = -8.f;
    static constexpr int kHiderOrder = -100;

    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
