#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventData.h"

namespace game {

// Press feedback: the target grows by scaleFactor while the button is held and the pointer is over it.
class ButtonScaleUpDown : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
public:
    // The object scaled; the component's own when not set.
    engine::Ref<engine::Transform> target;
    float scaleFactor = 1.1f;
    engine::Vector3 originScale{1.f, 1.f, 1.f};
    bool isClick = false;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

private:
    void ScaleUp(bool up);
};

}  // namespace game
