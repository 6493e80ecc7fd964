#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// The small confirmation of leaving or replaying a level: OK confirms, cancel goes back.
class WindowBack : public DialogScript {
public:
    void ArrangePopup(engine::Camera* uiCamera);
};

}  // namespace game
