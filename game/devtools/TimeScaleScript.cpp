/*
 * Polls the keyboard each frame and writes the engine's time scale while Space and a digit are
 * held. Update carries the Space and period states from frame to frame by press and release
 * events, but works out the digit afresh each time.
 */
#include "game/devtools/TimeScaleScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"

namespace game {

namespace {

using engine::KeyCode;

// Relies on the ten digit codes of a row being consecutive.
KeyCode Offset(KeyCode first, int digit) {
    return static_cast<KeyCode>(static_cast<int>(first) + digit);
}

}  // namespace

TimeScaleScript* TimeScaleScript::Create() {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::Engine::Get().DontDestroyOnLoad(object);
    return object->AddComponent<TimeScaleScript>();
}

void TimeScaleScript::Update() {
    auto* input = engine::Engine::Get().FindSystem<engine::Input>();
    if (input == nullptr) {
        return;
    }
    if (engine::InputField::AnyFocused()) {
        // Space and digits belong to the text; a held Space does not arm the keys afterwards.
        isSpacePressed = false;
        isDecimal = false;
        return;
    }
    engine::Time& time = engine::Engine::Get().time();
    isChangeTimeScale = false;
    timeScale = time.timeScale();
    // Press is handled before release, so a tap that does both within one frame ends as not
    // pressed.
    if (input->GetKeyDown(KeyCode::Space)) {
        isSpacePressed = true;
    }
    if (input->GetKeyUp(KeyCode::Space)) {
        isSpacePressed = false;
    }
    if (input->GetKeyDown(KeyCode::KeypadPeriod) || input->GetKeyDown(KeyCode::Period)) {
        isDecimal = true;
    }
    if (input->GetKeyUp(KeyCode::KeypadPeriod) || input->GetKeyUp(KeyCode::Period)) {
        isDecimal = false;
    }
    // The highest digit held wins.
    for (int digit = 0; digit <= 9; ++digit) {
        if (input->GetKey(Offset(KeyCode::Keypad0, digit)) || input->GetKey(Offset(KeyCode::Alpha0, digit))) {
            timeScale = static_cast<float>(digit);
            isChangeTimeScale = true;
        }
    }
    if (isSpacePressed && isChangeTimeScale) {
        // Runs in every frame the keys stay down, so a scale set elsewhere is overridden
        // meanwhile. Digit 7 gives 7, or 0.7 with the period; 0 gives 0.
        time.setTimeScale(isDecimal ? timeScale / 10.f : timeScale);
    }
}

}  // namespace game
