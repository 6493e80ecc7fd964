/*
 * Wires the caller's OK and cancel actions into the dialog's click events, then sets the camera,
 * star panel and translated request. Empty actions and unset references are skipped. Subscriptions
 * add up, so a second ArrangePopup call would make the same action run twice.
 */
#include "game/shell/leveldialogs/RateUsDialogScript.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

void RateUsDialogScript::ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera) {
    if (onOkButton) {
        OnOkButtonClickedEvents.Subscribe(std::move(onOkButton));
    }
    if (onCancelButton) {
        OnCancelButtonClickedEvents.Subscribe(std::move(onCancelButton));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    if (auto* panel = StarsPanel.get()) {
        panel->SetActive(true);
    }
    if (auto* t = RateUsText.get()) {
        t->setText(TranslationHelper::Instance().GetTextValue("strRateUsDesc"));
    }
}

}  // namespace game
