/*
 * Points the help window's canvas at the UI camera; without a canvas or camera nothing changes.
 */
#include "game/meta/settings/WindowHelp.h"

#include "engine/ui/Canvas.h"

namespace game {

void WindowHelp::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

}  // namespace game
