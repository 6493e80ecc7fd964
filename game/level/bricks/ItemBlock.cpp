/*
 * Moves an item down a row and takes it off the board when the new height equals the game-over
 * row.
 */
#include "game/level/bricks/ItemBlock.h"

#include "game/level/board/BoardManager.h"

namespace game {

bool ItemBlock::MoveDownOrLeave() {
    ForceToMoveDown();
    UpdateSortOrder();
    if (height != GAMEOVER_HEIGHT) {
        return false;
    }
    Leave();
    return true;
}

void ItemBlock::Leave() {
    // Marked removed before the board is told.
    isRemove = true;
    if (BoardManager* board = BoardManager::Instance()) {
        board->RemoveBlock(this);
    }
}

}  // namespace game
