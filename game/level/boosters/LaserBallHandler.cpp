/*
 * Switches the laser flag, the ball skins and the particle on for a volley and off again after it.
 * Use and ReleaseLaser both change the flag first and then have the balls set their sprites again.
 * Init resets the flag and the particle before the base setup, but leaves the ball sprites alone.
 */
#include "game/level/boosters/LaserBallHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/services/data/GameConstants.h"

namespace game {

namespace {

// Every ball of the board takes the skin of the laser state; the first one's position, when any.
Ball* UpdateBallSprites() {
    BoardManager* board = BoardManager::Instance();
    if (!board) {
        return nullptr;
    }
    for (const auto& ball : board->BallList()) {
        if (ball) {
            ball->SetSprite();
        }
    }
    // Null without a board, with an empty list or with an empty first entry, so the caller has to
    // check it.
    return board->BallList().empty() ? nullptr : board->BallList().front().get();
}

}  // namespace

LaserBallHandler::LaserBallHandler()
    : BoosterButtonHandler(InventoryItemType::LaserBall, GameConstants::UnlockedLaserBallsLevel,
                           "strUnlockLaserTitle", "strUnlockLaserMessage") {}

void LaserBallHandler::Init(int currentLevel) {
    useLaser = false;
    if (goLaserAdderParticle) {
        goLaserAdderParticle->SetActive(false);
    }
    BoosterButtonHandler::Init(currentLevel);
}

void LaserBallHandler::Use() {
    PlayBoardSound(AudioTag::PowerUse, PlayMode::Frame);
    // Must be set before the sprites are refreshed, since the balls choose their skin by it.
    useLaser = true;
    Ball* first = UpdateBallSprites();
    if (goLaserAdderParticle) {
        goLaserAdderParticle->SetActive(true);
        if (first) {
            goLaserAdderParticle->transform()->setPosition(first->transform()->position());
        }
    }
    ShowTutorialArrow(false);
    if (goCost) {
        goCost->SetActive(false);
    }
    if (goCount) {
        goCount->SetActive(false);
    }
    StopAnimationTutorial();
    if (!IsFree()) {
        CountPaidUse();
    }
}

void LaserBallHandler::ReleaseLaser() {
    useLaser = false;
    if (goLaserAdderParticle) {
        goLaserAdderParticle->SetActive(false);
    }
    UpdateBallSprites();
    // Use stopped the hint animation; while the laser is free it starts again for the next volley.
    if (IsFree()) {
        AnimationTutorial();
    }
}

}  // namespace game
