/*
 * Sets the pin's draw order from the row along with the brick's own: height 4 gives -14.
 */
#include "game/level/bricks/FixedBlock.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void FixedBlock::UpdateSortOrder() {
    CBlock::UpdateSortOrder();
    if (pinSpriteRenderer) {
        pinSpriteRenderer->setSortingOrder(-height - 10);
    }
}

}  // namespace game
