#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The effect of one-time balls being added; back to the pool after 3.5 s.
class BallAdder : public TimedEffect {
public:
    BallAdder() : TimedEffect(3.5f) {}

protected:
    // The ring of balls pops out at the launch point and fades.
    void Play() override;
};

}  // namespace game
