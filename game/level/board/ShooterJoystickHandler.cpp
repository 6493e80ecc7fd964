/*
 * Passes slider input to the board as aim and slides the tool buttons in and out with the board
 * state. isUse lasts for the whole press, while isClickSlider is true only while the pressed
 * pointer is on the slider. Down, exit, enter and up move these two flags, and value changes reach
 * the board only while isClickSlider is set.
 */
#include "game/level/board/ShooterJoystickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/board/BoardManager.h"

namespace game {

void ShooterJoystickHandler::Init() {
    isClickSlider = false;
    isUse = false;
    if (slider) {
        slider->setInteractable(true);
    }
    SetJoystick(STATE::CAN_INPUT);
}

void ShooterJoystickHandler::SetJoystick(STATE state) {
    const bool canInput = state == STATE::CAN_INPUT;
    if (handleImage) {
        handleImage->setColor(canInput ? engine::Color(1.f, 1.f, 1.f, 1.f)
                                       : engine::Color(0.5f, 0.5f, 0.5f, 1.f));
    }
    if (touchArea) {
        touchArea->SetActive(canInput);
    }
    if (slider) {
        slider->gameObject()->SetActive(canInput);
    }
    // Separate from canInput: in a state such as MOVE_BLOCK the slider is hidden, yet the four
    // tool buttons are shown and the stop and undo buttons are away.
    const bool flying = state == STATE::MOVE_BALL;
    for (auto* b : {btnHammer.get(), btnLaser.get(), btnThunder.get(), btnAddBall.get()}) {
        flying ? FadeOut(b) : FadeIn(b);
    }
    for (auto* b : {btnStopBall.get(), btnUndo.get()}) {
        flying ? FadeIn(b) : FadeOut(b);
    }
}

void ShooterJoystickHandler::Reset() {
    if (slider) {
        // Centres the handle: a range of 10 to 170 gives 90, the same value Value returns without
        // a slider.
        slider->setValue((slider->minValue() + slider->maxValue()) * 0.5f);
    }
}

void ShooterJoystickHandler::FadeIn(engine::GameObject* object) {
    if (auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr) {
        engine::Tweens::AnchorPosY(rect, kShownY, kSlideTime);
    }
}

void ShooterJoystickHandler::FadeOut(engine::GameObject* object) {
    if (auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr) {
        engine::Tweens::AnchorPosY(rect, kHiddenY, kSlideTime);
    }
}

float ShooterJoystickHandler::Value() const {
    return slider ? slider->value() : 90.f;
}

void ShooterJoystickHandler::OnSliderPointerDown() {
    isClickSlider = true;
    isUse = true;
    if (BoardManager* board = BoardManager::Instance()) {
        board->JoystickDown();
    }
}

void ShooterJoystickHandler::OnSliderChangeValue(float value) {
    // Drops changes made outside a press, such as those set from code.
    if (isClickSlider) {
        if (BoardManager* board = BoardManager::Instance()) {
            board->MoveAsJoystick(value);
        }
    }
}

void ShooterJoystickHandler::OnSliderPointerEnter() {
    // A pointer that left during a press resumes aiming here, because exit clears isClickSlider
    // but not isUse.
    if (isUse) {
        isClickSlider = true;
        if (BoardManager* board = BoardManager::Instance()) {
            board->MoveAsJoystick(Value());
        }
    }
    if (slider) {
        slider->setInteractable(true);
    }
}

// Stops the slider from following a pointer that is off it; entering again or Init makes it
// interactable.
void ShooterJoystickHandler::OnSliderPointerExit() {
    isClickSlider = false;
    if (slider) {
        slider->setInteractable(false);
    }
    if (BoardManager* board = BoardManager::Instance()) {
        board->JoystickExit();
    }
}

void ShooterJoystickHandler::OnSliderPointerUp() {
    // A release on the slider hands the final value to the board; a release after leaving it only
    // centres the handle. The flags are cleared last because this branch reads one.
    if (isClickSlider) {
        if (BoardManager* board = BoardManager::Instance()) {
            board->MoveAsJoystickUp(Value());
        }
    } else {
        Reset();
    }
    isClickSlider = false;
    isUse = false;
}

}  // namespace game
