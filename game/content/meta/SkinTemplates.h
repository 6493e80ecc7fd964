#pragma once

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LevelManager;

// The ball-skin grid in the game's one look: the skin cell ("BallSelect"), the grid view as a home page
// and as the play page's full-screen page ("WindowBall"), and the pools the grid takes its cells from.
class SkinTemplates {
public:
    static constexpr const char* kCell = "BallSelect";
    static constexpr const char* kDialog = "WindowBall";
    // Two screens of rows are out at most.
    static constexpr int kPooledCells = 24;
    // The skins with an animated look, each a template named as the skin's sprite.
    static constexpr const char* kAnimatedLooks[] = {"ball-skin31", "ball-skin32", "ball-skin33",
                                                     "ball-skin34", "ball-skin35", "ball-skin36"};

    static engine::GameObject* BuildCell(engine::Transform* parent);
    static engine::GameObject* BuildDialog(engine::Transform* parent);
    // Fills a home page's body (the rect between the bars) with the grid view.
    static void BuildHomePage(engine::RectTransform* body);
    // The level controller's cell pool and its pool of animated skin looks.
    static void AddPools(LevelManager& level);
    static void Register(engine::Engine& engine);
};

}  // namespace game
