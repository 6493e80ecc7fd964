#include "game/level/windows/WindowBack.h"

#include "engine/ui/Canvas.h"

namespace game {

void WindowBack::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

}  // namespace game
