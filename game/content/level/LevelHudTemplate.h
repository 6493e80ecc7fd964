#pragma once

namespace engine {
class Camera;
class Engine;
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class BoardManager;

// What the board shows over the play: the power gauge with its button and effects, the speed overlay
// of a long volley, and the lessons (the step text and hand, the power-brick and power-ball panels,
// the brick-kind page). Built with the board so a board without its page has them too.
class LevelHudTemplate {
public:
    static constexpr const char* kCanvasName = "LevelHud";
    // Effects this adds to the board's effect pool.
    static const char* const kEffectTemplates[];

    static void Register(engine::Engine& engine);
    static void Build(BoardManager* board, engine::Camera* camera, engine::TextMesh* ballCount,
                      engine::GameObject* shooter);
};

}  // namespace game
