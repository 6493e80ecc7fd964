// The dialog manager's opener of the seven-day sign-in, beside the dialog.
#include "game/meta/signin/Sign.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowSign_inDialog(Action Cancel) {
    ShowPopup<Sign>(
        "Sign", "Sign_In", "Sign_in", [&](Sign& d) { d.ArrangePopup(UiCamera.get(), Cancel); }, nullptr,
        Cancel);
}

}  // namespace game
