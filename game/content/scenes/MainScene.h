#pragma once

namespace engine {
class Engine;
}

namespace game {

// The one game scene after start-up, "MainScene": the level controller with its pools and sprite
// sets, the board under the play page and its HUD, the dialog layer, toasts, the home page with the
// level map (which reports the scene built), and the canvas manager switching the two pages.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    static void Build(engine::Engine& engine);
    static void Register(engine::Engine& engine);
};

}  // namespace game
