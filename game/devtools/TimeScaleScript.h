#pragma once

#include "engine/core/Component.h"

namespace game {

// Sets the time scale from the keyboard at any moment: hold Space and press a keypad digit for that
// scale, with the keypad period held as well for tenths of it (Space, period, 5 gives 0.5). Keyboards
// without a keypad use the top-row digits and the period key instead. Keys typed into a focused text
// field never change it. Only a developer build creates one.
class TimeScaleScript : public engine::Component {
public:
    static constexpr const char* kObjectName = "TimeScaleScript";

    // Creates the object, kept across scene loads.
    static TimeScaleScript* Create();

    void Update() override;

    bool isSpacePressed = false;
    bool isDecimal = false;
    bool isChangeTimeScale = false;
    float timeScale = 1.f;
};

}  // namespace game
