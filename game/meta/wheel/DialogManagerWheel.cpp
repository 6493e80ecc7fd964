// The dialog manager's opener of the prize wheel, beside the wheel.
#include "game/meta/wheel/Turn.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowTurnDialog() {
    ShowPopup<Turn>("Turn", "turnus", "Turn", [&](Turn& w) { w.ArrangePopup(UiCamera.get()); });
}

}  // namespace game
