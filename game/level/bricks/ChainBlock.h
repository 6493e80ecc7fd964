#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace game {

// The chained brick: the first hit or touch only breaks the chain; while chained it holds its cell,
// so the bricks above it wait.
class ChainBlock : public BoxBlock {
public:
    engine::Ref<engine::SpriteRenderer> chain;

    void SetInfo() override;
    using CBlock::SetInfo;
    void Show() override;
    void MoveDown() override;
    void MoveUp(int count) override;
    void UpdateSortOrder() override;
    void SetUndoData() override;
    void Undo() override;
    void HitBlock(int damage) override;
    void OnCollision(const engine::Collision2D& collision) override;

    bool IsLock() const { return isLock; }

private:
    void Unchain();
    void ShowChain();

    bool isLock = true;
    bool prevIsLock = true;
};

}  // namespace game
