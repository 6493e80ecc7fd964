#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace game {

// Press feedback: an object (a glow, a pressed face) switched on while the button is held and the
// pointer is over it.
class ButtonTransition : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    enum class KIND : std::int32_t { ON_OFF = 0 };

    KIND transitionKind = KIND::ON_OFF;
    // The object shown while pressed. Without one the component warns and does nothing: switching its
    // own object off would hide the button.
    engine::Ref<engine::GameObject> target;
    bool isClick = false;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

private:
    void Show(bool on);
};

}  // namespace game
