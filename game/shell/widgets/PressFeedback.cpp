#include "game/shell/widgets/PressFeedback.h"

namespace game {

void PressFeedback::OnPointerDown(engine::PointerEventData&) {
    isClick = true;
    ShowPressed(true);
}

void PressFeedback::OnPointerUp(engine::PointerEventData&) {
    isClick = false;
    ShowPressed(false);
}

void PressFeedback::OnPointerEnter(engine::PointerEventData&) {
    if (isClick) {
        ShowPressed(true);
    }
}

void PressFeedback::OnPointerExit(engine::PointerEventData&) {
    if (isClick) {
        ShowPressed(false);
    }
}

}  // namespace game
