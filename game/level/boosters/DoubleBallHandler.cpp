/*
 * Holds the state of the double-ball booster for one volley: the flag, the number of added balls
 * and the particle. Use switches them on, and Release clears them when the volley is over. Init
 * clears them as well, so nothing carries over from the level before.
 */
#include "game/level/boosters/DoubleBallHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"
#include "game/services/data/GameConstants.h"

namespace game {

DoubleBallHandler::DoubleBallHandler()
    : BoosterButtonHandler(InventoryItemType::DoubleBall, GameConstants::UnlockedDoubleBallsLevel,
                           "strUnlockDoubleBallTitle", "strUnlockDoubleBallMessage") {}

void DoubleBallHandler::Init(int currentLevel) {
    isUse_ = false;
    ballCount_ = 0;
    if (raderParticle) {
        raderParticle->SetActive(false);
    }
    BoosterButtonHandler::Init(currentLevel);
}

void DoubleBallHandler::OnDisable() {
    if (raderParticle) {
        raderParticle->SetActive(false);
    }
}

void DoubleBallHandler::Use(int ballCount) {
    isUse_ = true;
    ballCount_ = ballCount;
    if (raderParticle) {
        raderParticle->SetActive(true);
        BoardManager* board = BoardManager::Instance();
        // Without a first ball the particle still shows, but stays where it was last placed.
        if (board && !board->BallList().empty() && board->BallList().front()) {
            raderParticle->transform()->setPosition(board->BallList().front()->transform()->position());
        }
    }
    ShowTutorialArrow(false);
    StopAnimationTutorial();
    if (!IsFree()) {
        CountPaidUse();
    }
}

void DoubleBallHandler::Release() {
    isUse_ = false;
    ballCount_ = 0;
    if (raderParticle) {
        raderParticle->SetActive(false);
    }
    // Use stopped the hint animation, so a booster that is still free needs it started again for
    // the next volley.
    if (IsFree()) {
        AnimationTutorial();
    }
}

}  // namespace game
