/*
 * Switches the target object on and off with the pressed state that PressFeedback reports.
 */
#include "game/shell/widgets/ButtonTransition.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

void ButtonTransition::Awake() {
    isClick = false;
    if (!target) {
        LogManager::Warning(LogTags::ANIMATION, "ButtonTransition > No target on {0}, nothing is switched",
                            name());
        return;
    }
    // Starts from the released look, even if the scene was saved with the target on.
    ShowPressed(false);
}

void ButtonTransition::ShowPressed(bool pressed) {
    if (auto* object = target.get(); object && transitionKind == KIND::ON_OFF) {
        object->SetActive(pressed);
    }
}

}  // namespace game
