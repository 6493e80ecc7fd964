#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Engine;
}

namespace game {

// The physics and layout numbers of the board, in one place (world units; the camera looks at the
// board's centre).
//
// Fixed step 0.02 s, no gravity. Balls: radius 0.07 (the guide's cast radius), speed 7, elastic and
// frictionless, never touching each other. Bricks: boxes and triangles a little smaller than their
// cell, scaled by the board's block scale. Walls: the side walls' inner faces at x = +-2.75 (the
// launch point is clamped to +-2.7), the ceiling's lower face above the top row of either board, the
// floor's upper face at -3.62, just under a resting ball (centre -3.54, radius 0.07), so a resting
// ball never overlaps the floor.
struct BoardPhysics {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kCameraSize = 5.f;
    static constexpr float kWallInner = 2.75f;
    static constexpr float kCeilingLower = 3.8f;
    static constexpr float kFloorUpper = -3.62f;
    static constexpr float kBallParentY = -3.5f;
    static constexpr engine::Vector2 kBrickColliderSize{0.9f, 0.84f};
    static constexpr float kBrickNumberSize = 0.42f;
    static constexpr int kBallOrder = 10;

    static engine::PhysicsMaterial Bouncy() { return {0.f, 1.f}; }
    // The layer matrix: balls touch walls, bricks and items, never each other; the pointer area
    // touches nothing. Also sets the fixed step and zero gravity.
    static void Apply(engine::Engine& engine);
};

}  // namespace game
