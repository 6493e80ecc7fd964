#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The splash art, drawn at start-up: the portrait and landscape pictures ("Splash/splash",
// "Splash/splash_landscape": a night board with a ball and its aim line under a wall of bricks) and
// the loading indicator ("Images/Transition/loading").
class SplashPicture {
public:
    static constexpr const char* kLoadingIndicator = "Images/Transition/loading";

    static void Register(engine::Engine& engine);
};

}  // namespace game
