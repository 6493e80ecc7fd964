#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/widgets/PressFeedback.h"

namespace game {

// Press feedback: an object (a glow, a pressed face) switched on while the button is held and the
// pointer is over it.
class ButtonTransition : public PressFeedback {
public:
    enum class KIND : std::int32_t { ON_OFF = 0 };

    KIND transitionKind = KIND::ON_OFF;
    // The object shown while pressed. Without one the component warns and does nothing: switching its
    // own object off would hide the button.
    engine::Ref<engine::GameObject> target;

    void Awake() override;

protected:
    void ShowPressed(bool pressed) override;
};

}  // namespace game
