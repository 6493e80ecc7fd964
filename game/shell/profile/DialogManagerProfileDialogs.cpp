// The dialog manager's openers of the nickname, profile and contact-us dialogs, beside the dialogs.
#include <string>
#include <utility>

#include "engine/ui/Canvas.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/dialogs/ConfirmDialogScript.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/profile/ChangeNameDialogScript.h"
#include "game/shell/profile/SupportDialogScript.h"
#include "game/shell/profile/WindowPreferences.h"

namespace game {

// The two strings prefill the fields; this is how the support dialog comes back with its text
// after a failed send.
void DialogManager::ShowSupportDialog(const std::string& currentEmail, const std::string& currentContent) {
    ShowPopup<SupportDialogScript>(SupportDialogPrefab, "support", nullptr, [&](SupportDialogScript& d) {
        d.ArrangePopup(currentEmail, currentContent, UiCamera.get());
    });
}

void DialogManager::ShowChangeNameDialog(Action onOkAction, Action onCancelAction, const std::string& from,
                                         bool showLoading) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name: " + from);
    ShowPopup<ChangeNameDialogScript>(ChangeNameDialogPrefab, "changeNameDialog", nullptr,
                                      [&](ChangeNameDialogScript& d) {
                                          // The setup lambda captures by reference and moves both
                                          // actions out of the parameters, so it has to run before
                                          // this method returns and no more than once: a second
                                          // run would hand over moved-from actions.
                                          d.ArrangePopup(std::move(onOkAction), std::move(onCancelAction),
                                                         UiCamera.get(), from, showLoading);
                                      });
}

void DialogManager::ShowSupportSentDialog() {
    ShowPopup<ConfirmDialogScript>(
        SupportSentDialogPrefab, "supportsent", nullptr,
        [&](ConfirmDialogScript& d) { d.ArrangePopup(nullptr, nullptr, UiCamera.get()); });
}

void DialogManager::ShowChangeNameSuccessDialog(Action okAction) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name Success: ");
    // Copied before okAction is moved into the call below, so the OK and the cancel argument carry
    // the same action.
    Action onCancel = okAction;
    ShowPopup<ConfirmDialogScript>(
        ChangeNameSuccessDialogPrefab, "changeNameDialogSuccess", nullptr,
        [&](ConfirmDialogScript& d) {
            // This dialog gets its camera set directly on the canvas instead of through
            // ArrangePopup; with the canvas or the camera absent, the canvas is left as it is.
            if (auto* canvas = d.DialogCanvas.get(); canvas && UiCamera) {
                canvas->setWorldCamera(UiCamera.get());
            }
        },
        std::move(okAction), std::move(onCancel));
}

void DialogManager::ShowPreferencesDialog() {
    // The action below is stored by the dialog and may run much later, so it holds a Ref and
    // checks it instead of capturing the raw this pointer. Running it opens a new preferences
    // dialog through the same method, which passes the same action on again. The final false keeps
    // the loader out of the confirm request.
    engine::Ref<DialogManager> self(this);
    ShowPopup<WindowPreferences>(PreferencesDialogPrefab, "Preferences", "Preferences",
                                 [&](WindowPreferences& d) {
                                     d.ArrangePopup(
                                         UiCamera.get(),
                                         [self] {
                                             if (auto* manager = self.get()) {
                                                 manager->ShowPreferencesDialog();
                                             }
                                         },
                                         false);
                                 });
}

}  // namespace game
