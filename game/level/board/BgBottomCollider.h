#pragma once

#include "engine/core/Component.h"

namespace game {

// The floor: a ball that touches it comes home.
class BgBottomCollider : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
