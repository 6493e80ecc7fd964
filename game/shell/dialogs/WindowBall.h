#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// The shell of the ball-skin page: its canvas takes the camera.
class WindowBall : public DialogScript {
public:
    void ArrangePopup(engine::Camera* uiCamera);
};

}  // namespace game
