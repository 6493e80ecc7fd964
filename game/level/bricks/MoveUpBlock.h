#pragma once

#include "game/level/bricks/ItemBlock.h"

namespace game {

// The bounce item: half of the touches kick the ball upward; touched once, it leaves at the turn end.
class MoveUpBlock : public ItemBlock {
public:
    void SetInfo() override;
    using CBlock::SetInfo;
    void OnTrigger(engine::Collider2D* other) override;
    void MoveDown() override;
    void Undo() override;

    bool IsHit() const { return isHit; }

private:
    bool isHit = false;
};

}  // namespace game
