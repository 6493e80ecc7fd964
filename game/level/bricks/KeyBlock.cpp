/*
 * Turns the loss of a key into an unlock of the whole board. HitBlock, on a killing hit, and
 * RemoveBlock both call OpenLocks, which scans the board's blocks for locks and then plays one
 * sound and one effect.
 */
#include "game/level/bricks/KeyBlock.h"

#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/bricks/LockBlock.h"

namespace game {

// The index is ignored; only the draw order is refreshed.
void KeyBlock::SetSprite(int) {
    UpdateSortOrder();
}

void KeyBlock::OpenLocks() {
    if (BoardManager* board = BoardManager::Instance()) {
        for (const auto& block : board->Blocks()) {
            // The kind is compared first, so the cast runs only on LOCK blocks.
            if (block && block->TT() == TileType::LOCK) {
                if (auto* lock = dynamic_cast<LockBlock*>(block.get())) {
                    lock->UnLock();
                }
            }
        }
    }
    PlayBoardSound(AudioTag::Locker, PlayMode::Frame);
    SpawnEffect("KeyOpen");
}

void KeyBlock::HitBlock(int damage) {
    if (!TakeHit(damage)) {
        return;
    }
    isRemove = true;
    UpdateScoreHere();
    OpenLocks();
    if (BoardManager* board = BoardManager::Instance()) {
        board->RemoveBlock(this);
    }
}

void KeyBlock::RemoveBlock() {
    CBlock::RemoveBlock();
    OpenLocks();
}

}  // namespace game
