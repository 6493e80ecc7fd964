#include "game/shell/widgets/ButtonScaleUpDown.h"

namespace game {

void ButtonScaleUpDown::Awake() {
    if (!target) {
        target = transform();
    }
    isClick = false;
    originScale = target->localScale();
}

void ButtonScaleUpDown::ScaleUp(bool up) {
    if (auto* t = target.get()) {
        t->setLocalScale(up ? originScale * scaleFactor : originScale);
    }
}

void ButtonScaleUpDown::OnPointerDown(engine::PointerEventData&) {
    isClick = true;
    ScaleUp(true);
}

void ButtonScaleUpDown::OnPointerUp(engine::PointerEventData&) {
    isClick = false;
    ScaleUp(false);
}

void ButtonScaleUpDown::OnPointerEnter(engine::PointerEventData&) {
    if (isClick) {
        ScaleUp(true);
    }
}

void ButtonScaleUpDown::OnPointerExit(engine::PointerEventData&) {
    if (isClick) {
        ScaleUp(false);
    }
}

}  // namespace game
