// The dialog manager's openers of the help window and the delete confirmation, beside them.
#include <utility>

#include "game/meta/settings/DeletingAccount.h"
#include "game/meta/settings/WindowHelp.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowHelpDialog(Action cancel) {
    ShowPopup<WindowHelp>(
        "WindowHelp", "Help", "Help", [&](WindowHelp& w) { w.ArrangePopup(UiCamera.get()); }, nullptr,
        std::move(cancel));
}

void DialogManager::ShowDeletingAccountDialog(Action OnOK) {
    ShowPopup<DeletingAccount>(
        "DeletingAccount", "DeletingAccount", "DeletingAccount",
        [&](DeletingAccount& w) { w.ArrangePopup(UiCamera.get()); }, std::move(OnOK));
}

}  // namespace game
