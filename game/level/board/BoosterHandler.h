#pragma once

#include "engine/core/Component.h"

namespace game {

// The power gauge that arms the power ball. Never armed until it is built; the counts keep the undo
// snapshot the board takes before each shot.
class BoosterHandler : public engine::Component {
public:
    bool useBooster = false;
    int currentCount = 0;
    int prevCount = 0;

    virtual void Init(int /*boosterTileCount*/, bool /*isRetry*/) {
        useBooster = false;
        currentCount = prevCount = 0;
    }
    virtual void UpdateGauge() {}
    virtual void ReleaseBoosterBallEffect() {}
    virtual void ReleaseBooster() { useBooster = false; }
    virtual void Undo() { currentCount = prevCount; }
};

}  // namespace game
