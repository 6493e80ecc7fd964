/*
 * Fills the tutorial card's title and message, then leaves active just the picture that matches
 * the given booster. The type is first mapped to one of four picture objects, and one loop then
 * sets them by comparing pointers.
 */
#include "game/shell/dialogs/BoosterTutorialDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void BoosterTutorialDialog::ArrangePopup(const std::string& titleText, const std::string& messageText,
                                         InventoryItemType inventoryItemType) {
    if (auto* t = TitleText.get()) {
        t->setText(titleText);
    }
    if (auto* t = Text.get()) {
        t->setText(messageText);
    }
    engine::GameObject* shown = nullptr;
    switch (inventoryItemType) {
        case InventoryItemType::Hammer:
            shown = HammerTutorail.get();
            break;
        case InventoryItemType::DoubleBall:
            shown = DoubleBallTutorial.get();
            break;
        case InventoryItemType::LaserBall:
            shown = LaserBallTutorial.get();
            break;
        case InventoryItemType::Thunder:
            shown = ThunderBallTutorial.get();
            break;
        default:
            return;  // another kind leaves the pictures as they are
    }
    // Unset pictures are skipped. If the chosen one is itself unset, shown is null and the others
    // are still switched off.
    for (auto* picture : {&HammerTutorail, &DoubleBallTutorial, &LaserBallTutorial, &ThunderBallTutorial}) {
        if (auto* p = picture->get()) {
            p->SetActive(p == shown);
        }
    }
}

}  // namespace game
