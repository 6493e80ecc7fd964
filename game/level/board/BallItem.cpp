/*
 * Moves an extra-ball pickup in one coroutine: a slide down, the change to a ball sprite, a wait
 * for the landing point and a roll to it. Init and MoveAndChange both go through StopRoutine
 * first, so a pooled item carries no old movement into its next use.
 */
#include "game/level/board/BallItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

GameImageResource* Images() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->CurrentGameImageResource.get() : nullptr;
}

}  // namespace

void BallItem::Init() {
    StopRoutine();
    isChanged = false;
    if (spriteRenderer) {
        spriteRenderer->setEnabled(true);
        GameImageResource* images = Images();
        // An empty sprite list gives a null sprite instead of reading past its end.
        spriteRenderer->setSprite(images && !images->BallAddSprites.empty() ? images->BallAddSprites[0]
                                                                            : nullptr);
    }
    const float s = GameConstants::BlockScale;
    transform()->setLocalScale({s, s, s});
}

void BallItem::MoveAndChange(engine::Vector3 endPosition) {
    StopRoutine();
    routine = StartCoroutine(CoMoveAndChange(endPosition), "BallItem.MoveAndChange");
}

void BallItem::MoveDown(engine::Vector3 endPosition) {
    // The item keeps its own x and takes just the height from the end position.
    engine::Tweens::LocalMove(transform(), {transform()->localPosition().x, endPosition.y, 99.f}, 0.5f);
}

void BallItem::ChangeBall(engine::Vector3 endPosition) {
    isChanged = true;
    GameImageResource* images = Images();
    if (spriteRenderer && images && images->BallSpriteManager) {
        spriteRenderer->setSprite(
            images->BallSpriteManager->GetSprite(GameImageResource::BallDefaulBallSpriteName));
    }
    transform()->setLocalPosition({transform()->localPosition().x, endPosition.y, 99.f});
    transform()->setLocalScale({1.f, 1.f, 1.f});
}

void BallItem::MoveEndPoint(engine::Vector3 endPosition) {
    engine::Tweens::Move(transform(), endPosition, 0.3f);
}

engine::Routine BallItem::CoMoveAndChange(engine::Vector3 endPosition) {
    MoveDown(endPosition);
    co_yield engine::WaitForSeconds{0.5f};
    ChangeBall(endPosition);
    for (;;) {
        BoardManager* board = BoardManager::Instance();
        if (!board) {
            co_return;
        }
        // Asked again once per frame, because the pickup can reach the floor line before the first
        // ball has landed.
        if (board->HasEndPoint()) {
            engine::Tweens::Move(transform(), board->EndPoint(), 0.3f);
            break;
        }
        co_yield nullptr;
    }
    // As long as the roll, so the sprite is hidden on arrival; the object itself stays with the
    // board until released.
    co_yield engine::WaitForSeconds{0.3f};
    if (spriteRenderer) {
        spriteRenderer->setEnabled(false);
    }
    routine = 0;
}

void BallItem::StopRoutine() {
    if (routine != 0) {
        StopCoroutine(routine);
        routine = 0;
    }
    // The slide and the roll are tweens that outlive the coroutine, so stopping the routine alone
    // would leave the item moving.
    engine::Tweens::Kill(transform());
}

}  // namespace game
