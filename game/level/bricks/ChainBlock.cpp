/*
 * Spends the first hit or ball contact on the chain; later ones go to CBlock. The flag isLock
 * decides the damage path, the chain sprite and whether the brick may descend, so changes to it
 * are followed by ShowChain. SetUndoData saves the flag and Undo puts it back.
 */
#include "game/level/bricks/ChainBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/BoardAudio.h"
#include "game/services/data/GameConstants.h"

namespace game {

void ChainBlock::ShowChain() {
    if (chain) {
        // Hidden with the brick above the top row.
        chain->setEnabled(isLock && height <= GameConstants::BlockBoardHeight);
    }
}

void ChainBlock::SetInfo() {
    isLock = prevIsLock = true;
    ShowChain();
}

void ChainBlock::Show() {
    CBlock::Show();
    ShowChain();
}

void ChainBlock::Unchain() {
    isLock = false;
    ShowChain();
    PlayBoardSound(AudioTag::Chain, PlayMode::Frame);
    SpawnEffect("ChainCrash");
}

void ChainBlock::HitBlock(int damage) {
    if (isLock) {
        Unchain();
        return;
    }
    CBlock::HitBlock(damage);
}

void ChainBlock::OnCollision(const engine::Collision2D& collision) {
    if (isLock) {
        Unchain();
        return;
    }
    CBlock::OnCollision(collision);
}

void ChainBlock::MoveDown() {
    if (isLock) {
        return;
    }
    // Draw order is derived from height, so it is refreshed after the move.
    ForceToMoveDown();
    UpdateSortOrder();
}

void ChainBlock::MoveUp(int count) {
    CBlock::MoveUp(count);
    if (height > GameConstants::BlockBoardHeight) {
        // prevIsLock is cleared too, so an Undo with no newer SetUndoData does not bring the chain
        // back.
        isLock = prevIsLock = false;
        ShowChain();
    }
}

void ChainBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    if (chain) {
        // Lower rows draw in front: height 3 gives -13, height 5 gives -15.
        chain->setSortingOrder(-height - 10);
    }
}

void ChainBlock::SetUndoData() {
    CBlock::SetUndoData();
    prevIsLock = isLock;
}

void ChainBlock::Undo() {
    CBlock::Undo();
    isLock = prevIsLock;
    ShowChain();
}

}  // namespace game
