#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// The rate-us pop-up: the dialog base's OK and cancel do the work. A given Cancel action runs after
// the OK handlers and after the cancel handlers alike.
class WindowRate : public DialogScript {
public:
    void ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera, Action Cancel);
    void YesBtn() {}
    void NoBtn() {}
};

}  // namespace game
