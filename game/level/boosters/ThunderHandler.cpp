/*
 * Plays the power sound and hides the hint arrow on each use; only a paid use also stops the hint
 * animation and is counted.
 */
#include "game/level/boosters/ThunderHandler.h"

#include "game/level/board/BoardAudio.h"
#include "game/services/data/GameConstants.h"

namespace game {

ThunderHandler::ThunderHandler()
    : BoosterButtonHandler(InventoryItemType::Thunder, GameConstants::UnlockedThunderLevel,
                           "strUnlockThunderTitle", "strUnlockThunderMessage") {}

void ThunderHandler::Use() {
    PlayBoardSound(AudioTag::PowerUse, PlayMode::Frame);
    ShowTutorialArrow(false);
    if (IsFree()) {
        return;
    }
    StopAnimationTutorial();
    CountPaidUse();
}

}  // namespace game
