#pragma once

#include "game/level/bricks/LineHitBlock.h"

namespace game {

// The column hitter: each pass hits every brick of its column from the game-over row up to the first
// one above the top visible row.
class ColumnHitBlock : public LineHitBlock {
protected:
    void HitLine() override;
    float LineAngle() const override { return 90.f; }
};

}  // namespace game
