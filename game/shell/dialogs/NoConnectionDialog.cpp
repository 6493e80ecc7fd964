/*
 * Fills the connection dialog's texts from the current network state and opens it in two ways. The
 * openers that take the action first go through ShowNoConnection, where ShowOnce holds the dialog
 * to one guard, _noConnDialog. The opener that takes the text first calls ShowPopup directly, so
 * that guard doesn't apply to it. Both routes run ArrangePopup as the dialog is set up, then give
 * its canvas the UI camera.
 */
#include "game/shell/dialogs/NoConnectionDialog.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/services/translation/LanguageManagerWrapper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void NoConnectionDialog::ArrangePopup(const std::string& alternativeText) {
    // Asked once, so title and message can't disagree if the network changes between them. A given
    // text replaces the message only; the title still follows the network.
    const bool reachable = NetworkHelper::CanConnect();
    const LanguageManagerWrapper& texts = TranslationHelper::Instance();
    if (MessageText) {
        MessageText->setText(!alternativeText.empty()
                                 ? alternativeText
                                 : texts.GetTextValue(reachable ? "strMightProblem" : "strProb"));
    }
    if (TitleText) {
        TitleText->setText(texts.GetTextValue(reachable ? "strConnectionErrorTitle" : "strNoConn"));
    }
}

// The dialog manager's openers of this dialog live beside it.

void DialogManager::ShowNoConnection(bool fullScreen, Action afterClose, const std::string& text) {
    engine::Ref<DialogManager> self(this);
    // The builder owns a copy of text and checks its Ref to the manager, so it relies on neither
    // outliving this call.
    ShowOnce(
        _noConnDialog,
        [self, fullScreen, text]() -> DialogScript* {
            if (!self) {
                return nullptr;
            }
            const auto init = [self, text](NoConnectionDialog& dialog) {
                dialog.ArrangePopup(text);
                if (dialog.DialogCanvas && self->UiCamera) {
                    dialog.DialogCanvas->setWorldCamera(self->UiCamera.get());
                }
            };
            if (fullScreen) {
                return self->ShowFullScreenPopup<NoConnectionDialog>(self->NoConnectionPrefab, "noconndialog",
                                                                     "NoConnection", init);
            }
            return self->ShowPopup<NoConnectionDialog>(self->NoConnectionPrefab, "noconndialog",
                                                       "NoConnection", init);
        },
        std::move(afterClose));
}

void DialogManager::ShowNoConnectionDialog(Action afterClose, const std::string& text) {
    ShowNoConnection(false, std::move(afterClose), text);
}

void DialogManager::ShowNoConnectionDialogFullScreen(Action afterClose, const std::string& text) {
    ShowNoConnection(true, std::move(afterClose), text);
}

void DialogManager::ShowNoConnectionDialog(const std::string& text, Action afterClose) {
    const auto init = [this, text](NoConnectionDialog& dialog) {
        dialog.ArrangePopup(text);
        if (dialog.DialogCanvas && UiCamera) {
            dialog.DialogCanvas->setWorldCamera(UiCamera.get());
        }
    };
    // The same action fills both callback slots, so it is copied rather than moved; moving it
    // would leave one slot empty.
    ShowPopup<NoConnectionDialog>(NoConnectionPrefab, "noconndialog", "NoConnection", init, afterClose,
                                  afterClose);
}

}  // namespace game
