#pragma once

namespace engine {
class Engine;
}

namespace game {

// The one game scene after start-up, "MainScene". Until the home screen, the level map and the level
// controller stand in it, it holds a placeholder that reports the scene built.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    static void Build();
    static void Register(engine::Engine& engine);
};

}  // namespace game
