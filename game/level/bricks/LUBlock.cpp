/*
 * Returns the LU sprite name prefix, the only thing this brick overrides.
 */
#include "game/level/bricks/LUBlock.h"

#include "game/shell/resources/GameImageResource.h"

namespace game {

const std::string& LUBlock::SpritePrefix() const {
    return GameImageResource::BlockLUSpriteNamePrefix;
}

}  // namespace game
