#pragma once

#include "game/level/board/TimedEffect.h"

namespace game {

// The line flash of the row and column hitters and the laser cross; the caller places and turns it.
class ItemLine : public TimedEffect {
public:
    ItemLine() : TimedEffect(0.5f) {}

protected:
    void Play() override;
};

}  // namespace game
