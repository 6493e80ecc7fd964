#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The win-streak page "WinningStreak" (a night background, the title with the season's countdown, the
// ladder's scrolling content with the grand chest on top and the avatar marker, a close button) and its
// rung "WinningItem" (the rung's bar in the reached or unreached look, its number or the start star, and
// the chest with its tick and the rewards' pictures and amounts).
class StreakTemplate {
public:
    static constexpr const char* kPage = "WinningStreak";
    static constexpr const char* kRung = "WinningItem";
    static void Register(engine::Engine& engine);
    static engine::GameObject* BuildPage(engine::Transform* parent);
    static engine::GameObject* BuildRung(engine::Transform* parent);
};

}  // namespace game
