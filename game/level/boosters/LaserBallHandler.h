#pragma once

#include "game/level/boosters/BoosterButtonHandler.h"

namespace game {

// The laser-ball button: while on, every brick a ball of the next volley touches also hits its row
// and column. The bricks and the balls read the flag.
class LaserBallHandler : public BoosterButtonHandler {
public:
    // Shown at the launch point while the laser is on.
    engine::Ref<engine::GameObject> goLaserAdderParticle;
    bool useLaser = false;

    LaserBallHandler();
    void Init(int currentLevel) override;
    void Use();
    // The volley ended.
    void ReleaseLaser();
    bool UseLaser() const { return useLaser; }
};

}  // namespace game
