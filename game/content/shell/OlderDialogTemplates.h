#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The older level dialogs and their two skins (the default look and the league look), drawn in the
// game's one look on a 720 x 1280 world-space canvas.
class OlderDialogTemplates {
public:
    static engine::GameObject* BuildLevelFailed(engine::Transform* parent);
    static engine::GameObject* BuildLevelCompleted(engine::Transform* parent);
    static engine::GameObject* BuildPrelevel(engine::Transform* parent);
    static engine::GameObject* BuildNoLivesLeft(engine::Transform* parent);
    static engine::GameObject* BuildRevival(engine::Transform* parent);
    static engine::GameObject* BuildRateUs(engine::Transform* parent);
    static engine::GameObject* BuildDefaultSkin(engine::Transform* parent);
    static engine::GameObject* BuildLeagueSkin(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
