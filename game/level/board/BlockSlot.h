#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/CBlock.h"

namespace game {

// One cell of the board: the brick resting in it and the side-moving brick over it.
struct BlockSlot {
    engine::Ref<CBlock> Block;
    engine::Ref<CBlock> MoveBlock;
    int PrevLife = -1;
    int PrevIndex = -1;
    int PrevMoveLife = -1;
    int PrevMoveIndex = -1;

    bool HasBlock() const { return Block && Block->TT() != TileType::NONE && !Block->IsRemove(); }
    // The side-moving brick when there is one, else the resting one.
    CBlock* Occupant() const { return MoveBlock ? MoveBlock.get() : Block.get(); }
};

}  // namespace game
