#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// The shell of a full-screen shop page: its canvas takes the camera and the screen's size in pixels.
class WindowShop : public DialogScript {
public:
    void ArrangePopup(engine::Camera* uiCamera);
};

}  // namespace game
