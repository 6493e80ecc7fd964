#pragma once

namespace engine {

// A component the AnimationSystem steps once a frame, after the tweens.
class IAnimated {
public:
    virtual ~IAnimated() = default;
    // dt: scaled seconds of this frame; unscaledDt: real seconds.
    virtual void Animate(float dt, float unscaledDt) = 0;
};

}  // namespace engine
