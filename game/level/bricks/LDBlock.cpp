/*
 * Returns the LD sprite name prefix, the only thing this brick overrides.
 */
#include "game/level/bricks/LDBlock.h"

#include "game/shell/resources/GameImageResource.h"

namespace game {

const std::string& LDBlock::SpritePrefix() const {
    return GameImageResource::BlockLDSpriteNamePrefix;
}

}  // namespace game
