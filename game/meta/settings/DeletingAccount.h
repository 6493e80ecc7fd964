#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// Asks before the local data is deleted; its OK runs the wipe the opener gave.
class DeletingAccount : public DialogScript {
public:
    void ArrangePopup(engine::Camera* uiCamera);
};

}  // namespace game
