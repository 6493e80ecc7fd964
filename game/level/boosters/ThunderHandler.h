#pragma once

#include "game/level/boosters/BoosterButtonHandler.h"

namespace game {

// The thunder button (damage every brick by 30% of its hits).
class ThunderHandler : public BoosterButtonHandler {
public:
    ThunderHandler();
    void Use();
};

}  // namespace game
