#pragma once

#include "game/level/bricks/CBlock.h"

namespace game {

// The unbreakable wall: no hit, no reaction to balls, no move down; only revival lifts it, and
// blasts and the hammer leave it. Not on the must-clear list.
class InfinityFixedBlock : public CBlock {
public:
    void SetInfo() override {}
    using CBlock::SetInfo;
    void MoveDown() override {}
    void OnCollision(const engine::Collision2D&) override {}
    void HitBlock(int) override {}
};

}  // namespace game
