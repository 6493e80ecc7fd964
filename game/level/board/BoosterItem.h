#pragma once

#include "engine/core/Vector3.h"
#include "game/level/board/TimedEffect.h"

namespace game {

// The power-brick pickup effect; back to the pool after 2 s.
class BoosterItem : public TimedEffect {
public:
    BoosterItem() : TimedEffect(2.f) {}
    void Init(engine::Vector3 position);
};

}  // namespace game
