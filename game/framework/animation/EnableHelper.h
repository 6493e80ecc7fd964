#pragma once

namespace engine {
class Button;
}

namespace game {

class EnableHelper {
public:
    // Touches the button only when the flag changes.
    static void SetButtonInteractable(engine::Button* button, bool interactable);
};

}  // namespace game
