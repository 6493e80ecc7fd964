#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The tasks window "WindowTask" (the panel, the two tabs with their selected and unselected looks, and
// one scrolling list per tab) and its row "TaskGroup" (the mission's text, the progress bar and count,
// the reward's picture and amount, the claim button in its two states, the claimed shade).
class TasksTemplate {
public:
    static constexpr const char* kWindow = "WindowTask";
    static constexpr const char* kRow = "TaskGroup";
    static void Register(engine::Engine& engine);
    static engine::GameObject* BuildWindow(engine::Transform* parent);
    static engine::GameObject* BuildRow(engine::Transform* parent);
};

}  // namespace game
