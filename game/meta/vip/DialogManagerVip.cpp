// The dialog manager's opener of the weekly VIP, beside the dialog.
#include <utility>

#include "game/meta/vip/VIPDialog.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowVIPDialog(Action onCancelButtonClicked) {
    ShowPopup<VIPDialog>(
        "VIPDialog", "VIP", "VIP",
        [&](VIPDialog& d) { d.ArrangePopup(UiCamera.get(), onCancelButtonClicked); }, nullptr,
        onCancelButtonClicked);
}

}  // namespace game
