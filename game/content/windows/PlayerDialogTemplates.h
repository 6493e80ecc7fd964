#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The pop-ups of the player's own things, in the game's one look on a 720 x 1280 world-space canvas:
// the help window and the delete confirmation of the settings page, the leaderboard and its rows, the
// spinning wheel, and the older level dialogs with their two skins.
class PlayerDialogTemplates {
public:
    static constexpr const char* kHelp = "WindowHelp";
    static constexpr const char* kDeletingAccount = "DeletingAccount";
    static constexpr const char* kLeaderboard = "LeaderboardDialog";
    static constexpr const char* kLeaderboardRow = "LeaderboardRow";
    static constexpr const char* kFortuneWheel = "FortuneWheelDialog";

    static engine::GameObject* BuildHelp(engine::Transform* parent);
    static engine::GameObject* BuildDeletingAccount(engine::Transform* parent);
    static engine::GameObject* BuildLeaderboard(engine::Transform* parent);
    static engine::GameObject* BuildLeaderboardRow(engine::Transform* parent);
    static engine::GameObject* BuildFortuneWheel(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
