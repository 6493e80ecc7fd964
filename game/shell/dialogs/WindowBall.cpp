/*
 * Points the page's canvas at the UI camera, leaving it alone when either is missing.
 */
#include "game/shell/dialogs/WindowBall.h"

#include "engine/ui/Canvas.h"

namespace game {

void WindowBall::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

}  // namespace game
