#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the templates of the daily features' dialogs and pages: the weekly VIP, the seven-day
// sign-in, the gold pass page with its row and its purchase dialog, the prize wheel, the win-streak
// ladder and the tasks window.
class DailyTemplates {
public:
    static void Register(engine::Engine& engine);
};

}  // namespace game
