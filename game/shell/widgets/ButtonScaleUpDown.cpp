/*
 * Scales from the size read in Awake, not the current one, so repeated presses do not add up.
 */
#include "game/shell/widgets/ButtonScaleUpDown.h"

namespace game {

void ButtonScaleUpDown::Awake() {
    if (!target) {
        target = transform();
    }
    isClick = false;
    originScale = target->localScale();
}

void ButtonScaleUpDown::ShowPressed(bool pressed) {
    if (auto* t = target.get()) {
        t->setLocalScale(pressed ? originScale * scaleFactor : originScale);
    }
}

}  // namespace game
