#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/shell/widgets/PressFeedback.h"

namespace game {

// Press feedback: the target grows by scaleFactor while the button is held and the pointer is over it.
class ButtonScaleUpDown : public PressFeedback {
public:
    // The object scaled; the component's own when not set.
    engine::Ref<engine::Transform> target;
    float scaleFactor = 1.1f;
    engine::Vector3 originScale{1.f, 1.f, 1.f};

    void Awake() override;

protected:
    void ShowPressed(bool pressed) override;
};

}  // namespace game
