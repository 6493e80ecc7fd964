/*
 * Points the confirmation's canvas at the UI camera and picks its text by whether a life was
 * spent; a missing reference skips just its own step.
 */
#include "game/level/windows/WindowBack.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

void WindowBack::ArrangePopup(engine::Camera* uiCamera, bool lifeLost) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (Body) {
        Body->setText(TranslationHelper::Instance().GetTextValue(lifeLost ? LifeLostKey : NoLifeLostKey));
    }
}

}  // namespace game
