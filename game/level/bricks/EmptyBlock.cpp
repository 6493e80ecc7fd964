/*
 * Makes a cell that counts as removed from the start, with zero life and no contact response.
 */
#include "game/level/bricks/EmptyBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace game {

void EmptyBlock::SetInfo() {
    life = 0;
    isRemove = true;
}

void EmptyBlock::OnCollision(const engine::Collision2D&) {}

// Does not call CBlock::Show, so both renderers stay off.
void EmptyBlock::Show() {
    if (spriteRenderer) {
        spriteRenderer->setEnabled(false);
    }
    if (textLife) {
        textLife->setEnabled(false);
    }
}

}  // namespace game
