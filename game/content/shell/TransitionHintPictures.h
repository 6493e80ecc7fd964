#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The pictures of the scene-change hint overlay ("Images/Transition/hint_..."), drawn at start-up: a
// panel card with the brick or booster the hint is about, the pinwheel, the save-your-progress shield
// with its separate glow, and the life-challenge heart.
class TransitionHintPictures {
public:
    static void Register(engine::Engine& engine);
};

}  // namespace game
