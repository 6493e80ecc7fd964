// The time-scale keys, stepped frame by frame with scripted keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/devtools/TimeScaleScript.h"
#include "tests/support/FrameStepper.h"

namespace game {
namespace {

using engine::KeyCode;

// Runs the script on a bare engine with no scene. Each test gets a fresh FrameStepper, so no key
// or time scale carries over.
class TimeScaleScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &frames.engine().GetSystem<engine::Input>();
        TimeScaleScript::Create();
        frames.Step();
    }
    float Scale() { return frames.engine().time().timeScale(); }
    // Presses the keys on one frame, steps, then releases them all.
    void Chord(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) {
            input->PressKey(k);
        }
        // The keys stay down for two frames so the script sees them together; the two frames after
        // the release let it see them up before the next chord.
        frames.Steps(2);
        for (KeyCode k : keys) {
            input->ReleaseKey(k);
        }
        frames.Steps(2);
    }

    testing_support::FrameStepper frames;
    engine::Input* input = nullptr;
};

TEST_F(TimeScaleScriptTest, SpaceWithADigitSetsTheScale) {
    struct Case {
        std::vector<KeyCode> keys;
        float scale;
    };
    // The digit is the scale itself, and a held period divides it by ten: 5 gives 0.5 and 2 gives
    // 0.2. Zero is a valid scale and stops scaled time.
    const Case cases[] = {
        {{KeyCode::Space, KeyCode::Keypad5}, 5.f},
        {{KeyCode::Space, KeyCode::KeypadPeriod, KeyCode::Keypad5}, 0.5f},
        {{KeyCode::Space, KeyCode::Keypad0}, 0.f},
        {{KeyCode::Space, KeyCode::Keypad2, KeyCode::Keypad7}, 7.f},  // the highest digit wins
        // The alias of keyboards without a keypad.
        {{KeyCode::Space, KeyCode::Alpha3}, 3.f},
        {{KeyCode::Space, KeyCode::Period, KeyCode::Alpha2}, 0.2f},
    };
    for (const Case& c : cases) {
        // Back to 1 before each case, so a chord that did nothing cannot pass on the scale left by
        // the one before.
        frames.engine().time().setTimeScale(1.f);
        Chord(c.keys);
        EXPECT_FLOAT_EQ(Scale(), c.scale) << "case with scale " << c.scale;
    }
}

TEST_F(TimeScaleScriptTest, ADigitWithoutSpaceChangesNothingAndReleasingSpaceKeepsTheScale) {
    Chord({KeyCode::Keypad4});
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    input->PressKey(KeyCode::Space);
    input->PressKey(KeyCode::Keypad4);
    frames.Steps(2);
    // Space goes up while the digit is still held: the scale must stay at 4, neither returning to
    // 1 nor changing again when the digit follows.
    input->ReleaseKey(KeyCode::Space);
    frames.Steps(2);
    EXPECT_FLOAT_EQ(Scale(), 4.f);
    input->ReleaseKey(KeyCode::Keypad4);
    frames.Steps(2);
    EXPECT_FLOAT_EQ(Scale(), 4.f);
}

TEST_F(TimeScaleScriptTest, KeysTypedIntoAFocusedTextFieldAreIgnored) {
    engine::GameObject* fieldObject = engine::GameObject::CreateUI("Field");
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // As a tap on the field does: selected, then focused.
    frames.engine().GetSystem<engine::EventSystem>().SetSelectedGameObject(fieldObject);
    field->ActivateInputField();
    frames.Step();
    ASSERT_TRUE(field->isFocused());
    Chord({KeyCode::Space, KeyCode::Keypad6});
    EXPECT_FLOAT_EQ(Scale(), 1.f);

    // Clearing the selection is enough to give the keys back to the script, and the same chord now
    // sets 6.
    frames.engine().GetSystem<engine::EventSystem>().SetSelectedGameObject(nullptr);
    frames.Step();
    Chord({KeyCode::Space, KeyCode::Keypad6});
    EXPECT_FLOAT_EQ(Scale(), 6.f);
}

}  // namespace
}  // namespace game
