#pragma once

#include "game/level/bricks/CBlock.h"

namespace game {

// What the pick-up items and line hitters share: they keep their template's layer (balls pass
// through and touch them as triggers), take no damage, and leave the board instead of ending the game
// when their row reaches the game-over row.
class ItemBlock : public CBlock {
public:
    void SetLayer() override {}
    void HitBlock(int) override {}
    void OnCollision(const engine::Collision2D&) override {}

protected:
    // The row move, then off the board at the game-over row; true when it left.
    bool MoveDownOrLeave();
    // Off the board without a score.
    void Leave();
};

}  // namespace game
