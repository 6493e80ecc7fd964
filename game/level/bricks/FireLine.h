#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The hammer's row removal effect. Without a skeletal animation it lasts 1.5 s.
class FireLine : public TimedEffect {
public:
    FireLine() : TimedEffect(1.5f) {}

protected:
    // The blaze sweeps out along the row, then burns down.
    void Play() override;
};

}  // namespace game
