#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace game {

// An idle hop: the target's anchored y goes up by height and back, endlessly; switched off, it lands
// where it started.
class BounceAnimation : public engine::Component {
public:
    // The rectangle moved; the component's own when not set.
    engine::Ref<engine::RectTransform> target;
    float height = 0.5f;
    float duration = 1.f;
    engine::Vector3 originScale{1.f, 1.f, 1.f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _restY = 0.f;
};

}  // namespace game
