#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The templates of the level windows ("WindowStart", "WindowWin", "WindowContinue", "WindowLose",
// "WindowMoreLife", "WindowPaused", "WindowBack", "WindowConfirm") and of the pre-level window's preview
// brick ("PreviewBlock"), each with the named children its window reads, laid out on the 720 x 1280
// canvas, with its buttons bound to the window's operations.
class LevelWindowTemplates {
public:
    static void Register(engine::Engine& engine);

    static engine::GameObject* BuildStart(engine::Transform* parent);
    static engine::GameObject* BuildWin(engine::Transform* parent);
    static engine::GameObject* BuildContinue(engine::Transform* parent);
    static engine::GameObject* BuildLose(engine::Transform* parent);
    static engine::GameObject* BuildMoreLife(engine::Transform* parent);
    static engine::GameObject* BuildPaused(engine::Transform* parent);
    static engine::GameObject* BuildBack(engine::Transform* parent);
    static engine::GameObject* BuildConfirm(engine::Transform* parent);
    static engine::GameObject* BuildPreviewBlock(engine::Transform* parent);
    // The rate-us pop-up of the shell, in the same look.
    static engine::GameObject* BuildRate(engine::Transform* parent);
};

}  // namespace game
