#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/scenes/SornFxColorChange.h"

namespace game {

// The transition background: its colour shift is reset to the plain look before each change.
class SceneLoadingBackground : public engine::Component {
public:
    engine::Ref<SornFxColorChange> ColorChangeScript;

    void ArrangeForLevelButtonType();
};

}  // namespace game
