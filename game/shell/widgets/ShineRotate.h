#pragma once

#include "engine/core/Component.h"

namespace game {

// A constant spin, in degrees per second about each axis.
class ShineRotate : public engine::Component {
public:
    float xSpeed = 0.f;
    float ySpeed = 0.f;
    float zSpeed = 0.f;

    void Update() override;
};

}  // namespace game
