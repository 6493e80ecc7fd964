#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "game/level/board/STATE.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace game {

// The aiming slider below the board; it also slides the board's booster buttons in and out with the
// turn state. It sits on the slider's object, so the UI calls it for every press on the slider's area.
class ShooterJoystickHandler : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> touchArea;
    engine::Ref<engine::Image> handleImage;
    engine::Ref<engine::GameObject> btnStopBall;
    engine::Ref<engine::GameObject> btnHammer;
    engine::Ref<engine::GameObject> btnLaser;
    engine::Ref<engine::GameObject> btnThunder;
    engine::Ref<engine::GameObject> btnAddBall;
    engine::Ref<engine::GameObject> btnUndo;
    engine::Ref<engine::Slider> slider;

    void Init();
    void SetJoystick(STATE state);
    void Reset();
    static void FadeIn(engine::GameObject* object);
    static void FadeOut(engine::GameObject* object);

    void OnSliderPointerDown();
    void OnSliderPointerUp();
    void OnSliderPointerEnter();
    void OnSliderPointerExit();
    void OnSliderChangeValue(float value);

    void OnPointerDown(engine::PointerEventData&) override { OnSliderPointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnSliderPointerUp(); }
    void OnPointerEnter(engine::PointerEventData&) override { OnSliderPointerEnter(); }
    void OnPointerExit(engine::PointerEventData&) override { OnSliderPointerExit(); }

    bool IsUse() const { return isUse; }

private:
    static constexpr float kShownY = -2.f;
    static constexpr float kHiddenY = -1000.f;
    static constexpr float kSlideTime = 0.5f;

    float Value() const;

    bool isClickSlider = false;
    bool isUse = false;
};

}  // namespace game
