/*
 * Feeds the input system scripted pointers, keys and text as well as SDL window events, then steps
 * the engine and reads what a frame would see. Input is queued first and shows up with a later
 * Step, so the checks come after stepping. Down, up and typed text belong to a single frame, while
 * held states and the pointer position carry over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    testing_support::FrameStepper stepper;
    // Bound to the engine inside stepper, so it must stay declared after it: members are
    // initialised in the order of declaration.
    Input& input = stepper.engine().GetSystem<Input>();
};

TEST_F(InputTest, ScriptedPointerGivesPerFrameButtonStatesAndTouchPhases) {
    input.PressPointer({10.f, 20.f});
    // The last argument counts frames from the next step. The press falls on frame 0, this move on
    // 1 and the release on 3, so frame 2 has no event and reads as Stationary.
    input.MovePointer({15.f, 20.f}, 1);
    input.ReleasePointer({15.f, 25.f}, 0, 3);
    struct Frame {
        bool down, held, up;
        int touches;
        TouchPhase phase;
    } expected[] = {
        {true, true, false, 1, TouchPhase::Began},       {false, true, false, 1, TouchPhase::Moved},
        {false, true, false, 1, TouchPhase::Stationary}, {false, false, true, 1, TouchPhase::Ended},
        {false, false, false, 0, TouchPhase::Began},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        stepper.Step();
        const Frame& f = expected[i];
        EXPECT_EQ(input.GetMouseButtonDown(0), f.down);
        EXPECT_EQ(input.GetMouseButton(0), f.held);
        EXPECT_EQ(input.GetMouseButtonUp(0), f.up);
        ASSERT_EQ(input.touchCount(), f.touches);
        // The last row has no touch, so its phase only fills the field and is not compared.
        if (f.touches) {
            EXPECT_EQ(input.GetTouch(0).phase, f.phase);
        }
    }
    EXPECT_EQ(Vector2(input.mousePosition()), (Vector2{15.f, 25.f}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    input.PressPointer({1.f, 1.f});
    input.ReleasePointer({1.f, 1.f});
    stepper.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Held is the state after both events, so it is false although down and up are both true.
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].kind, PointerEvent::Kind::Down);
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    input.TapKey(KeyCode::Escape);
    input.TypeText("ab");
    stepper.Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_EQ(input.inputString(), "ab");
    // No new input is given: a tap presses the key in one frame and lets it go in the next.
    stepper.Step();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputTest, WindowEventsMapToScreenPointsAndKeys) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 100;
    // SDL counts y down from the top and screen points count up from the bottom, so with a height
    // of 720 the y of 100 becomes 720 - 100 = 620.
    input.HandleSdlEvent(e, 720);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;  // the phone's back key is Escape
    input.HandleSdlEvent(k, 720);
    stepper.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(input.mousePosition()), (Vector2{30.f, 620.f}));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
}

}  // namespace
