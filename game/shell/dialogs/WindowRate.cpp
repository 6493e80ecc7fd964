/*
 * Subscribes the caller's handlers to the dialog's OK and cancel events and gives its canvas the
 * camera. Empty actions are skipped, so neither event receives a handler that can't be called.
 */
#include "game/shell/dialogs/WindowRate.h"

#include "engine/ui/Canvas.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void WindowRate::ArrangePopup(Action onOkButton, Action onCancelButton, engine::Camera* uiCamera,
                              Action Cancel) {
    if (onOkButton) {
        OnOkButtonClickedEvents.Subscribe(std::move(onOkButton));
    }
    if (onCancelButton) {
        OnCancelButtonClickedEvents.Subscribe(std::move(onCancelButton));
    }
    if (Cancel) {
        // Subscribed after the specific handlers to keep it behind them. The first use copies
        // Cancel because the second still needs it; only the last may move.
        OnOkButtonClickedEvents.Subscribe(Cancel);
        OnCancelButtonClickedEvents.Subscribe(std::move(Cancel));
    }
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

// The opener beside its dialog: only the closer is wired; the handlers go through ArrangePopup.
void DialogManager::ShowRateUsDialog(Action postButtonClicked, Action onCancelButtonClicked, Action Cancel) {
    // The lambda captures by reference and moves the parameters out, so it must run once, before
    // this function returns.
    ShowPopup<WindowRate>("WindowRate", "rateus", "Rate", [&](WindowRate& w) {
        w.ArrangePopup(std::move(postButtonClicked), std::move(onCancelButtonClicked), UiCamera.get(),
                       std::move(Cancel));
    });
}

}  // namespace game
