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
    Show(false);
}

void ButtonTransition::Show(bool on) {
    if (auto* object = target.get(); object && transitionKind == KIND::ON_OFF) {
        object->SetActive(on);
    }
}

void ButtonTransition::OnPointerDown(engine::PointerEventData&) {
    isClick = true;
    Show(true);
}

void ButtonTransition::OnPointerUp(engine::PointerEventData&) {
    isClick = false;
    Show(false);
}

void ButtonTransition::OnPointerEnter(engine::PointerEventData&) {
    if (isClick) {
        Show(true);
    }
}

void ButtonTransition::OnPointerExit(engine::PointerEventData&) {
    if (isClick) {
        Show(false);
    }
}

}  // namespace game
