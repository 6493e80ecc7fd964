#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace game {

// An idle breath: the target's scale goes to scaleFactor (absolute x and y) and back, endlessly.
class PuddingAnimation : public engine::Component {
public:
    // The object scaled; the component's own when not set.
    engine::Ref<engine::Transform> target;
    engine::Vector2 scaleFactor{1.02f, 0.97f};
    float duration = 1.f;
    engine::Vector3 originScale{1.f, 1.f, 1.f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
