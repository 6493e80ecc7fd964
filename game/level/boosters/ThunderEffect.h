#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The thunder's "Thunder" effect over the whole board: a flash and bolts striking down; back to the
// effect pool after 1.2 s.
class ThunderEffect : public TimedEffect {
public:
    ThunderEffect() : TimedEffect(1.2f) {}

protected:
    void Play() override;
};

}  // namespace game
