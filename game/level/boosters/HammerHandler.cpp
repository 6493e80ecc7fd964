/*
 * Hides the hammer's hint arrow on each use, counts the use only when it was paid, and keeps the
 * glow on while the hammer is free.
 */
#include "game/level/boosters/HammerHandler.h"

#include "game/services/data/GameConstants.h"

namespace game {

HammerHandler::HammerHandler()
    : BoosterButtonHandler(InventoryItemType::Hammer, GameConstants::UnlockedHammerLevel,
                           "strUnlockHammerTitle", "strUnlockHammerMessage") {}

void HammerHandler::StopGlowAnimation() {
    if (IsFree()) {
        return;
    }
    BoosterButtonHandler::StopGlowAnimation();
}

void HammerHandler::Use() {
    ShowTutorialArrow(false);
    if (IsFree()) {
        return;
    }
    StopAnimationTutorial();
    CountPaidUse();
}

}  // namespace game
