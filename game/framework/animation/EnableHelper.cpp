/*
 * Ignores a null button and compares the current flag first, so a repeated call with the same
 * value never reaches setInteractable.
 */
#include "game/framework/animation/EnableHelper.h"

#include "engine/ui/Button.h"

namespace game {

void EnableHelper::SetButtonInteractable(engine::Button* button, bool interactable) {
    if (button && button->interactable() != interactable) {
        button->setInteractable(interactable);
    }
}

}  // namespace game
