#pragma once

#include "game/level/bricks/ItemBlock.h"

namespace game {

// The extra-ball item (BALLADD, BALLADD2, BALLADD3): a touch turns it into 1, 2 or 3 ball items that
// join the balls at the turn end.
class BallAddBlock : public ItemBlock {
public:
    void SetInfo() override;
    using CBlock::SetInfo;
    void OnTrigger(engine::Collider2D* other) override;
    void MoveDown() override;

    // Balls it gives: 1, 2 or 3 by kind.
    int BallCount() const;
};

}  // namespace game
