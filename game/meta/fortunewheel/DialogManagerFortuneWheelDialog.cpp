// The dialog manager's opener of the spinning wheel, beside it. Nothing in the game calls it.
#include "game/meta/fortunewheel/FortuneWheelDialog.h"
#include "game/services/HelperLocator.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void DialogManager::ShowFortuneWheelDialog() {
    ShowPopup<FortuneWheelDialog>("FortuneWheelDialog", "fortunewheel", nullptr, [&](FortuneWheelDialog& d) {
        d.ArrangePopup(&HelperLocator::GetIDataPersister(), nullptr, UiCamera.get(), this);
    });
}

}  // namespace game
