#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/data/TileType.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The mark on a brick the armed power ball's 3x3 hit would reach.
class BoosterGuide : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void SetImage(TileType type);
};

}  // namespace game
