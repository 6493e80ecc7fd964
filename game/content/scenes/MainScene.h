#pragma once

namespace engine {
class Engine;
}

namespace game {

// The one game scene after start-up, "MainScene": the level controller with its pools and sprite
// sets, the dialog layer and the home page with the level map, which reports the scene built.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    static void Build();
    static void Register(engine::Engine& engine);
};

}  // namespace game
