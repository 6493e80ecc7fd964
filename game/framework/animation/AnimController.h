#pragma once

namespace game {

// State an animation item shares with the animation it plays (teleport falls: whether to bounce and
// the speed to hand on).
class AnimController {
public:
    bool ShouldBounce = true;
    float Velocity = 0.f;
    float PrevVelocity = 0.f;
};

}  // namespace game
