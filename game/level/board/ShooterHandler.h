#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// The launch arrow at the launch point, turned with the aim; a mirrored one with double ball.
class ShooterHandler : public engine::Component {
public:
    engine::Ref<engine::Transform> imgShooter;
    engine::Ref<engine::Transform> imgDoubleShooter;
    float gap = 0.15f;

    void Init(engine::Vector3 ballPosition);
    void Show(engine::Vector3 ballPosition, engine::Vector3 direction);
    void Reset();
    void Hide();
};

}  // namespace game
