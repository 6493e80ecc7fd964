/*
 * Shows the warning line for the current board size and hides the other; an unset line is skipped.
 */
#include "game/level/bricks/GameWarningHandler.h"

#include "engine/core/GameObject.h"

namespace game {

void GameWarningHandler::UpdateShowLine(bool isSmallBlock) {
    if (NormalLine) {
        NormalLine->SetActive(!isSmallBlock);
    }
    if (SmallLine) {
        SmallLine->SetActive(isSmallBlock);
    }
}

}  // namespace game
