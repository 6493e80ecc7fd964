/*
 * Puts the pooled pickup effect at the world position the caller gives.
 */
#include "game/level/board/BoosterItem.h"

#include "engine/core/Transform.h"

namespace game {

void BoosterItem::Init(engine::Vector3 position) {
    transform()->setPosition(position);
}

}  // namespace game
