#pragma once

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace game {

// The ghost: open (solid) or closed (faded, no contact, nothing damages it), toggling at every turn
// end while below the top row. A closed ghost still has to be cleared.
class GhostBlock : public BoxBlock {
public:
    engine::Ref<engine::SpriteRenderer> ghost;

    void UpdateSortOrder() override;
    void SetInfo() override;
    using CBlock::SetInfo;
    void Show() override;
    void ChangeOrderInLayer(int layer) override;
    void ChangeInfoPerTurn(int info) override;
    void SetCollider(bool isOn) override;
    void MoveUp(int count) override;
    void MoveDown() override;
    void OnCollision(const engine::Collision2D& collision) override;
    void HitBlock(int damage) override;

    bool IsOpen() const { return isOpen; }

private:
    void Toggle();
    // The state its kind says (GO open, GC closed).
    void ApplyKind();

    bool isOpen = true;
};

}  // namespace game
