#pragma once

namespace engine {
class Engine;
}

namespace game {

// The first scene, "LoadingScreenScene": the scene-loading object with its splash, and the loading
// screen that starts the game.
class LoadingScreenScene {
public:
    static constexpr const char* kName = "LoadingScreenScene";

    static void Build();
    // Registers the scene and the templates it builds from.
    static void Register(engine::Engine& engine);
};

}  // namespace game
