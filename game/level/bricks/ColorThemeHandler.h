#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace game {

enum class COLORTHEME : int { NIGHT = 0, DAY = 1 };

// The board's day or night colours: the stored choice and its change event.
class ColorThemeHandler {
public:
    ColorThemeHandler() = delete;

    static constexpr const char* COLOR_THEME_KEY = "COLOR_THEME_KEY";

    static engine::SubscriptionId AddController(std::function<void(COLORTHEME)> callback);
    static void RemoveController(engine::SubscriptionId id);
    // NIGHT when nothing is stored.
    static COLORTHEME GetColorTheme();
    static void ChangeColorTheme(COLORTHEME colortheme);
    // Forgets every listener (a process reset).
    static void ClearControllers();

private:
    static engine::Event<COLORTHEME>& OnChangeColorTheme();
};

}  // namespace game
