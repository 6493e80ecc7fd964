#pragma once

#include "game/level/boosters/BoosterButtonHandler.h"

namespace game {

// The hammer button (remove the lowest row). Its glow also warns when a low row is in danger, and
// stays on for the whole level while the hammer is free.
class HammerHandler : public BoosterButtonHandler {
public:
    HammerHandler();
    void StopGlowAnimation() override;
    void Use();
};

}  // namespace game
