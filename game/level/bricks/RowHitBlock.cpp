/*
 * Walks the columns of its own row and deals one hit to each other brick there that is not removed
 * and passes ReachesAt.
 */
#include "game/level/bricks/RowHitBlock.h"

#include "game/level/board/BoardManager.h"

namespace game {

void RowHitBlock::HitLine() {
    BoardManager* board = BoardManager::Instance();
    const int w = board ? board->Width() : 0;
    for (int c = 0; c < w; ++c) {
        CBlock* occupant = OccupantAt(c, height);
        if (occupant && occupant != this && !occupant->IsRemove() && ReachesAt(occupant, c, height)) {
            occupant->HitBlock(1);
        }
    }
}

}  // namespace game
