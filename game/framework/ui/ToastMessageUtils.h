#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// Shows a short text at the top or the bottom of the screen for a given time, from the toast template.
// Several toasts may be on screen at once, each on its own timer.
//
// The template (built by the content layer) is a screen canvas whose first child is the panel placed
// on screen; the first child of the panel's first child carries the text.
class ToastMessageUtils : public engine::Component {
public:
    enum class Position : std::int32_t { top = 0, bottom = 1 };

    static constexpr std::string_view kTemplatePath = "Utils/ToastMessage";

    // Shows msg at position for duration seconds of game time. Returns the toast on screen, or null
    // (logged) when there is no engine or the template is missing or malformed.
    static engine::GameObject* ShowMessage(const std::string& msg, Position position, float duration);
    static engine::GameObject* ShowMessageLog(const std::string& msg, Position position, float duration);
    // Anchors the panel at the middle of the top or bottom edge, 100 units inside the screen.
    static void SetPosition(engine::RectTransform* rectTransform, Position position);
    // Destroys the toast duration seconds of game time from now.
    static void RemoveClone(engine::GameObject* clone, float duration);
};

}  // namespace game
