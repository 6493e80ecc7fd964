/*
 * Walks its own column upward and deals one damage to each brick it reaches, skipping itself and
 * bricks already marked removed.
 */
#include "game/level/bricks/ColumnHitBlock.h"

#include "game/level/board/BoardManager.h"
#include "game/services/data/GameConstants.h"

namespace game {

void ColumnHitBlock::HitLine() {
    for (int row = GAMEOVER_HEIGHT; row <= GameConstants::BlockBoardHeight; ++row) {
        CBlock* occupant = OccupantAt(x, row);
        // An empty cell is a gap, not the end of the walk.
        if (!occupant) {
            continue;
        }
        if (occupant->Height() > GameConstants::BlockBoardHeight) {
            break;
        }
        if (occupant != this && !occupant->IsRemove() && ReachesAt(occupant, x, row)) {
            occupant->HitBlock(1);
        }
    }
}

}  // namespace game
