/*
 * Turns window events and scripted actions into input state that stays fixed for a frame. Both
 * sources add entries to one queue, each stamped with the frame that is to apply it. OnInput
 * advances the frame counter, clears the previous frame's edges, text and events, applies the
 * entries that are due in queue order and then derives the touch from the primary button. The
 * getters read that result, so queued input stays invisible to them until the next OnInput.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {
int Index(KeyCode k) {
    return static_cast<int>(k);
}

// Maps SDL key codes to KeyCode, first by contiguous ranges and then one by one. Keys without a
// counterpart give None, which HandleSdlEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) {
        // Relies on the letters being consecutive in both enumerations: SDLK_c is 2 past SDLK_a
        // and lands on KeyCode::C. Inserting a value among the letters of KeyCode would shift the
        // mapping.
        return static_cast<KeyCode>(Index(KeyCode::A) + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(Index(KeyCode::Alpha0) + (k - SDLK_0));
    }
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
        return static_cast<KeyCode>(Index(KeyCode::Keypad1) + (k - SDLK_KP_1));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<KeyCode>(Index(KeyCode::F1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_PERIOD:
            return KeyCode::Period;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while this class uses 1 for right and 2 for
// middle. Other buttons give -1 and are ignored by the caller.
int ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

Input& Input::Get() {
    return Engine::Get().GetSystem<Input>();
}

void Input::Enqueue(Queued q, int framesAhead) {
    // OnInput increments frame_ before comparing, hence the 1. With frame_ at 10, framesAhead 0
    // means frame 11 and 2 means frame 13; a negative value counts as 0.
    q.frame = frame_ + 1 + (framesAhead > 0 ? framesAhead : 0);
    queue_.push_back(std::move(q));
}

void Input::PressPointer(Vector2 p, int button, int framesAhead) {
    Enqueue({0, Queued::Kind::Pointer, {PointerEvent::Kind::Down, button, p, {}}, KeyCode::None, {}},
            framesAhead);
}

void Input::MovePointer(Vector2 p, int framesAhead) {
    Enqueue({0, Queued::Kind::Pointer, {PointerEvent::Kind::Move, 0, p, {}}, KeyCode::None, {}}, framesAhead);
}

void Input::ReleasePointer(Vector2 p, int button, int framesAhead) {
    Enqueue({0, Queued::Kind::Pointer, {PointerEvent::Kind::Up, button, p, {}}, KeyCode::None, {}},
            framesAhead);
}

void Input::ScrollPointer(Vector2 p, Vector2 delta, int framesAhead) {
    Enqueue({0, Queued::Kind::Pointer, {PointerEvent::Kind::Scroll, 0, p, delta}, KeyCode::None, {}},
            framesAhead);
}

void Input::PressKey(KeyCode key, int framesAhead) {
    Enqueue({0, Queued::Kind::KeyDown, {}, key, {}}, framesAhead);
}

void Input::ReleaseKey(KeyCode key, int framesAhead) {
    Enqueue({0, Queued::Kind::KeyUp, {}, key, {}}, framesAhead);
}

void Input::TapKey(KeyCode key, int framesAhead) {
    PressKey(key, framesAhead);
    ReleaseKey(key, framesAhead + 1);
}

void Input::TypeText(std::string utf8, int framesAhead) {
    Enqueue({0, Queued::Kind::Text, {}, KeyCode::None, std::move(utf8)}, framesAhead);
}

// With moveFrames 4 and framesAhead 0, the press is at offset 0, the moves at offsets 1 to 4 cover
// 25, 50, 75 and 100 percent of the way, and the release is at offset 5. A count of zero or less
// still makes one move, straight to the end point.
void Input::ScriptDrag(Vector2 from, Vector2 to, int moveFrames, int framesAhead) {
    PressPointer(from, 0, framesAhead);
    const int n = moveFrames > 0 ? moveFrames : 1;
    for (int i = 1; i <= n; ++i) {
        MovePointer(Vector2::Lerp(from, to, float(i) / float(n)), framesAhead + i);
    }
    ReleasePointer(to, 0, framesAhead + n + 1);
}

// No Up events are produced for what was held. The frame counter runs on, and the mouse position
// stays where it was.
void Input::Reset() {
    queue_.clear();
    held_.fill(false);
    keyHeld_.fill(false);
    touchActive_ = false;
}

void Input::HandleSdlEvent(const SDL_Event& e, int windowHeight) {
    // Equal window and drawing sizes make both scale factors 1, so only the y flip remains and the
    // real width is not needed.
    HandleSdlEvent(e, 1, windowHeight, 1, windowHeight);
}

void Input::HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight, int drawingWidth,
                           int drawingHeight) {
    // Drawing pixels per window point: a 1280 wide window showing a 1920 wide drawing gives 1.5. A
    // window size of zero or less falls back to 1 and avoids a division by zero.
    const float sx = windowWidth > 0 ? float(drawingWidth) / float(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? float(drawingHeight) / float(windowHeight) : 1.f;
    // The flip happens in window points, before scaling. With a 720 high window and a 1080 high
    // drawing, y = 100 becomes (720 - 100) * 1.5 = 930.
    auto screen = [&](int x, int y) { return Vector2{float(x) * sx, float(windowHeight - y) * sy}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonFromSdl(e.button.button);
            if (b < 0) {
                return;
            }
            const auto kind =
                e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
            Enqueue(
                {0, Queued::Kind::Pointer, {kind, b, screen(e.button.x, e.button.y), {}}, KeyCode::None, {}},
                0);
            return;
        }
        case SDL_MOUSEMOTION:
            Enqueue({0,
                     Queued::Kind::Pointer,
                     {PointerEvent::Kind::Move, 0, screen(e.motion.x, e.motion.y), {}},
                     KeyCode::None,
                     {}},
                    0);
            return;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The position comes from SDL's current mouse state; the wheel fields used here hold
            // only the scroll amounts.
            SDL_GetMouseState(&x, &y);
            Enqueue({0,
                     Queued::Kind::Pointer,
                     {PointerEvent::Kind::Scroll, 0, screen(x, y), {float(e.wheel.x), float(e.wheel.y)}},
                     KeyCode::None,
                     {}},
                    0);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = FromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) {
                Enqueue({0, e.type == SDL_KEYDOWN ? Queued::Kind::KeyDown : Queued::Kind::KeyUp, {}, k, {}},
                        0);
            }
            return;
        }
        case SDL_TEXTINPUT:
            Enqueue({0, Queued::Kind::Text, {}, KeyCode::None, std::string(e.text.text)}, 0);
            return;
        default:
            return;
    }
}

// Updates the button and position state for one due event and then records it for replay. A press
// and a release in the same frame leave both edge flags set, while held_ follows whichever came
// last.
void Input::ApplyPointer(const PointerEvent& e) {
    const Vector3 before = mousePosition_;
    mousePosition_ = Vector3{e.position.x, e.position.y, 0.f};
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A scripted button outside the range changes no state, but its event still reaches
            // frameEvents_.
            if (e.button >= 0 && e.button < kButtons) {
                down_[e.button] = true;
                held_[e.button] = true;
            }
            break;
        case PointerEvent::Kind::Up:
            if (e.button >= 0 && e.button < kButtons) {
                up_[e.button] = true;
                held_[e.button] = false;
            }
            break;
        case PointerEvent::Kind::Scroll:
            // Scrolling does not move the pointer, so the position set above is taken back.
            // Amounts add up when several scrolls fall in one frame.
            mousePosition_ = before;
            scrollDelta_ += e.scroll;
            break;
        case PointerEvent::Kind::Move:
            break;
    }
    frameEvents_.push_back(e);
}

void Input::OnInput() {
    // Must come before the queue is read, since Enqueue stamps entries for the count after this
    // increment.
    ++frame_;
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    anyKeyDown_ = false;
    scrollDelta_ = {};
    inputString_.clear();
    frameEvents_.clear();
    // Taken before any event is applied, so that the touch delta and the Moved test cover all
    // movement of this frame.
    framePrevPosition_ = mousePosition_;

    // Entries for later frames are collected in their existing order, and the due ones are applied
    // in the order they were queued. The order matters: a key pressed and then released in one
    // frame ends up not held, yet both of its edges are set.
    std::vector<Queued> later;
    for (Queued& q : queue_) {
        if (q.frame > frame_) {
            later.push_back(std::move(q));
            continue;
        }
        switch (q.kind) {
            case Queued::Kind::Pointer:
                ApplyPointer(q.pointer);
                break;
            case Queued::Kind::KeyDown:
                keyDown_[Index(q.key)] = true;
                keyHeld_[Index(q.key)] = true;
                anyKeyDown_ = true;
                break;
            case Queued::Kind::KeyUp:
                keyUp_[Index(q.key)] = true;
                keyHeld_[Index(q.key)] = false;
                break;
            case Queued::Kind::Text:
                // Several text entries due in the same frame are joined.
                inputString_ += q.text;
                break;
        }
    }
    queue_ = std::move(later);

    // The primary button is the finger.
    if (down_[0]) {
        touchActive_ = true;
        touchPhase_ = TouchPhase::Began;
    } else if (up_[0]) {
        // held_ is already false in the release frame, so the touch is kept alive here for one
        // more frame to report Ended.
        touchActive_ = true;
        touchPhase_ = TouchPhase::Ended;
    } else if (held_[0]) {
        touchActive_ = true;
        // Compares only the start and end of the frame: a pointer that moves away and comes back
        // within it counts as Stationary.
        touchPhase_ = (mousePosition_ == framePrevPosition_) ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        touchActive_ = false;
    }
    // A tap that fits in one frame took the Began branch above. Ended replaces it, because the
    // next frame has no touch left in which to report the end.
    if (down_[0] && up_[0]) {
        touchPhase_ = TouchPhase::Ended;
    }
}

bool Input::GetMouseButton(int b) const {
    // The range test comes first, so an unknown button number reads as not pressed instead of
    // indexing past the array.
    return b >= 0 && b < kButtons && held_[b];
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < kButtons && down_[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < kButtons && up_[b];
}

Touch Input::GetTouch(int index) const {
    Touch t;
    // There is at most one touch, at index 0. Any other index, or no active touch, gives a default
    // Touch, whose phase is Began, so check touchCount first.
    if (index != 0 || !touchActive_) {
        return t;
    }
    t.fingerId = 0;
    t.position = mousePosition_;
    t.deltaPosition = Vector2(mousePosition_) - Vector2(framePrevPosition_);
    // Unscaled time, so that a speed computed from the delta does not change with the game's time
    // scale.
    t.deltaTime = engine_.time().unscaledDeltaTime();
    t.phase = touchPhase_;
    return t;
}

bool Input::GetKey(KeyCode k) const {
    return keyHeld_[Index(k)];
}
bool Input::GetKeyDown(KeyCode k) const {
    return keyDown_[Index(k)];
}
bool Input::GetKeyUp(KeyCode k) const {
    return keyUp_[Index(k)];
}

}  // namespace engine
