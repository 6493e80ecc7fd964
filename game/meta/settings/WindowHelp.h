#pragma once

#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
}

namespace game {

// The help window: four pages swiped sideways, with page dots; it opens on the first page each time.
class WindowHelp : public DialogScript {
public:
    void ArrangePopup(engine::Camera* uiCamera);
};

}  // namespace game
