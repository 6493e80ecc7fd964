/*
 * Subscribes the OK and Cancel handlers to the dialog's events and gives its canvas the UI camera,
 * skipping an empty handler or a missing camera or canvas.
 */
#include "game/shell/dialogs/ConfirmDialogScript.h"

#include "engine/ui/Canvas.h"

namespace game {

void ConfirmDialogScript::ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera) {
    if (onOkButton) {
        OnOkButtonClickedEvents.Subscribe(std::move(onOkButton));
    }
    if (onCancelButton) {
        OnCancelButtonClickedEvents.Subscribe(std::move(onCancelButton));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

}  // namespace game
