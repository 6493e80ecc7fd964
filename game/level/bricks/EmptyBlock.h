#pragma once

#include "game/level/bricks/CBlock.h"

namespace game {

// An empty cell: no body, no label, never hit.
class EmptyBlock : public CBlock {
public:
    void SetInfo() override;
    void OnCollision(const engine::Collision2D& collision) override;
    void Show() override;
};

}  // namespace game
