#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The scene-loading object of the first scene, "SceneLoading" (tagged so): its own camera, the splash
// (picture, spinning indicator, progress text, the game's name) and the hint overlay (background,
// loading sprite, hint pictures and text, the character and rotor hints).
class SceneLoadingTemplate {
public:
    static constexpr const char* kName = "SceneLoading";
    static constexpr const char* kGameTitle = "KORVANE";
    // The splash camera's size at start-up (half the view's height in world units).
    static constexpr float kCameraSize = 9.f;
    // The splash objects sit on their own layer, which only the splash camera draws.
    static constexpr int kLayer = 30;

    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
