/*
 * Flips a pinned brick between open and closed, with the downward move as its turn tick: MoveDown
 * changes the state, not the height. ChangeInfoPerTurn sets isOpen, tileType and the animation
 * trigger together so that they agree.
 */
#include "game/level/bricks/FixedChangeBlock.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void FixedChangeBlock::ChangeInfoPerTurn(int info) {
    // The earlier trigger may still be pending; it is cleared so that it cannot fire after the new
    // one.
    if (animator && !lastAnimation.empty()) {
        animator->ResetTrigger(lastAnimation);
    }
    isOpen = info == 1;
    tileType = isOpen ? TileType::FCO : TileType::FCC;
    lastAnimation = isOpen ? "open" : "close";
    if (animator) {
        animator->SetTrigger(lastAnimation);
    }
}

void FixedChangeBlock::MoveDown() {
    ChangeInfoPerTurn(isOpen ? 0 : 1);
}

void FixedChangeBlock::OnCollision(const engine::Collision2D& collision) {
    if (isOpen) {
        CBlock::OnCollision(collision);
    }
}

void FixedChangeBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    for (engine::SpriteRenderer* r : {metalBody.get(), pinSpriteRenderer.get()}) {
        if (r) {
            r->setSortingOrder(-height - 10);
        }
    }
}

}  // namespace game
