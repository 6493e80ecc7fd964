/*
 * Gives a guide object its sprite and sorting order, with the ball marker one step above the dots.
 * SetImage picks the normal order, and SetTutorial or SetLayer may replace it afterwards.
 */
#include "game/level/board/Guide.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/level/board/BoosterHandler.h"
#include "game/level/ui/LevelManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void Guide::SetImage(bool isBall) {
    // Stored before the early return, so SetTutorial knows the kind even when no image could be
    // set.
    isBall_ = isBall;
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    if (!spriteRenderer || !images) {
        return;
    }
    if (isBall) {
        BoardManager* board = BoardManager::Instance();
        const bool power = board && board->boosterHandler && board->boosterHandler->useBooster;
        spriteRenderer->setSprite(power
                                      ? images->BallPowerSprite
                                      : images->GetBallSprite(BoardPlayerData::Current().selectedBallName()));
        spriteRenderer->setSortingOrder(225);
    } else {
        spriteRenderer->setSprite(images->GuidLineSprite);
        spriteRenderer->setSortingOrder(224);
    }
}

// Swaps 225 and 224 for 3 and 2, which keeps the marker above the dots.
void Guide::SetTutorial(bool on) {
    if (spriteRenderer) {
        spriteRenderer->setSortingOrder(on ? (isBall_ ? 3 : 2) : (isBall_ ? 225 : 224));
    }
}

void Guide::SetLayer(int n) {
    if (spriteRenderer) {
        // Negative layers drop by a further 30, so -1 becomes -31, while 5 stays 5.
        spriteRenderer->setSortingOrder(n < 0 ? n - 30 : n);
    }
}

}  // namespace game
