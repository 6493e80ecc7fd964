/*
 * Fills one prize slot: keeps the amount, writes it on the label in a form chosen by the prize
 * type, then fits the picture.
 */
#include "game/meta/wheel/TurnGroup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/meta/common/IconFit.h"

namespace game {

void TurnGroup::Init(InventoryItemType type, int count, engine::SpritePtr sprite) {
    Count = count;
    if (engine::Text* label = text.get()) {
        // An amount of 3 reads "+3" for lives, "3" for coins and "x3" for other prizes.
        if (type == InventoryItemType::Life) {
            label->setText("+" + std::to_string(count));
        } else if (type == InventoryItemType::Coin) {
            label->setText(std::to_string(count));
        } else {
            label->setText("x" + std::to_string(count));
        }
    }
    // The shorter side fills the slot's picture square.
    IconFit::ShorterSide(image.get(), sprite, PropSize);
}

}  // namespace game
