/*
 * Gives a touching ball a chance of an upward kick and marks the item used either way; MoveDown
 * then removes a used item, and Undo clears the mark.
 */
#include "game/level/bricks/MoveUpBlock.h"

#include "engine/physics/Collider2D.h"
#include "game/level/board/Ball.h"
#include "game/level/board/BoardManager.h"

namespace game {

void MoveUpBlock::SetInfo() {
    isHit = false;
    life = 1;
}

void MoveUpBlock::OnTrigger(engine::Collider2D* other) {
    isHit = true;
    BoardManager* board = BoardManager::Instance();
    // The draw comes before the check of other, so a touch without a collider still uses up a
    // random number.
    if (!board || board->Random().Next(2) != 1 || !other) {
        return;
    }
    auto it = board->Balls().find(other->gameObject());
    if (it != board->Balls().end() && it->second) {
        it->second->MoveToUp();
    }
}

void MoveUpBlock::MoveDown() {
    if (isHit) {
        Leave();
        return;
    }
    MoveDownOrLeave();
}

void MoveUpBlock::Undo() {
    CBlock::Undo();
    isHit = false;
}

}  // namespace game
