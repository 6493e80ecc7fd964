#pragma once

namespace engine {

// A module that takes part in the player loop (input, physics, tweens, animation, audio, rendering).
// The engine calls the hooks in the loop's fixed order; each system overrides the ones it needs.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Order among systems in the same phase: lower first.
    virtual int Priority() const { return 0; }

    virtual void OnInput() {}
    // One fixed step of dt scaled seconds, after the components' FixedUpdate.
    virtual void OnFixedStep(float /*dt*/) {}
    // After Update and the routines: tweens, animations, particles.
    virtual void OnAnimate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Before the scene's objects are torn down on a scene load or at shutdown.
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
