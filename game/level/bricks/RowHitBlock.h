#pragma once

#include "game/level/bricks/LineHitBlock.h"

namespace game {

// The row hitter: each pass hits every brick of its row.
class RowHitBlock : public LineHitBlock {
protected:
    void HitLine() override;
    float LineAngle() const override { return 0.f; }
};

}  // namespace game
