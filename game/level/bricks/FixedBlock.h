#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace game {

// The pinned brick: hit like a plain brick, but it never moves down (revival still lifts it), so the
// bricks above it wait until it is destroyed.
class FixedBlock : public BoxBlock {
public:
    engine::Ref<engine::SpriteRenderer> pinSpriteRenderer;

    void UpdateSortOrder() override;
    void SetInfo() override {}
    using CBlock::SetInfo;
    void MoveDown() override {}
};

}  // namespace game
