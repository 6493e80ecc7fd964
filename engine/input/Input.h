#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    // Real seconds over which deltaPosition was measured (the frame's); 0 when unknown.
    float deltaTime = 0.f;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer happening of a frame, in the order it came; the UI event system replays them so a press
// and release inside one frame still make a click.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind = Kind::Move;
    int button = 0;
    Vector2 position;  // screen pixels, y up
    Vector2 scroll;
};

// Pointer (the mouse stands in for the finger), keys and typed text, sampled once a frame at the start
// of the player loop. Events come from the window (HandleSdlEvent) or from a test's script (Press...,
// Move..., TypeText), queued for the next frame or a later one. One per engine:
// Engine::GetSystem<Input>(), or Input::Get() for the current engine.
class Input final : public FrameSystem {
public:
    explicit Input(Engine& engine);
    int Priority() const override { return -1000; }
    void OnInput() override;

    static Input& Get();

    // ---- state of this frame ----
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels from the bottom-left.
    Vector3 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    // The held mouse counts as one touch, also in the frame it is released (phase Ended).
    int touchCount() const { return touchActive_ ? 1 : 0; }
    Touch GetTouch(int index) const;
    bool touchSupported() const { return true; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool v) { multiTouch_ = v; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const { return anyKeyDown_; }
    // Text typed in this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

    // ---- sources ----
    // Window events: mouse, keys, text. windowHeight turns SDL's top-down y into screen y.
    void HandleSdlEvent(const SDL_Event& event, int windowHeight);
    // The same for a window that shows a drawing of another size scaled to fill it: window points are
    // turned into points of the drawing, where cameras and canvases live.
    void HandleSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight, int drawingWidth,
                        int drawingHeight);
    // Scripted input, applied at the start of the frame that is framesAhead frames after the next one.
    void PressPointer(Vector2 position, int button = 0, int framesAhead = 0);
    void MovePointer(Vector2 position, int framesAhead = 0);
    void ReleasePointer(Vector2 position, int button = 0, int framesAhead = 0);
    void ScrollPointer(Vector2 position, Vector2 delta, int framesAhead = 0);
    void PressKey(KeyCode key, int framesAhead = 0);
    void ReleaseKey(KeyCode key, int framesAhead = 0);
    // Down in one frame, up in the next.
    void TapKey(KeyCode key, int framesAhead = 0);
    void TypeText(std::string utf8, int framesAhead = 0);
    // Press, a straight move over the given number of frames, release in the frame after.
    void ScriptDrag(Vector2 from, Vector2 to, int moveFrames, int framesAhead = 0);
    // Drops everything queued and releases whatever is held.
    void Reset();

private:
    Engine& engine_;
    struct Queued {
        long long frame;  // the frame (counted by OnInput calls) that applies it
        enum class Kind { Pointer, KeyDown, KeyUp, Text } kind;
        PointerEvent pointer;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    void Enqueue(Queued q, int framesAhead);
    void ApplyPointer(const PointerEvent& e);

    long long frame_ = 0;  // OnInput calls so far
    std::vector<Queued> queue_;
    std::vector<PointerEvent> frameEvents_;
    static constexpr int kButtons = 3;
    std::array<bool, kButtons> held_{};
    std::array<bool, kButtons> down_{};
    std::array<bool, kButtons> up_{};
    std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld_{};
    std::array<bool, static_cast<int>(KeyCode::Count)> keyDown_{};
    std::array<bool, static_cast<int>(KeyCode::Count)> keyUp_{};
    bool anyKeyDown_ = false;
    Vector3 mousePosition_;
    Vector3 framePrevPosition_;
    Vector2 scrollDelta_;
    std::string inputString_;
    bool touchActive_ = false;
    TouchPhase touchPhase_ = TouchPhase::Began;
    bool multiTouch_ = false;
};

}  // namespace engine
