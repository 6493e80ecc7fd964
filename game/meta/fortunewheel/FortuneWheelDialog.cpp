/*
 * Runs a wheel from spin-up to closing. ArrangePopup sets camera, bulbs and the engine's fixed
 * step, Start begins the spin, and Update speeds the wheel up, turns it and flips the bulbs as
 * pegs go by. The stop button and the time limit both end in StopWheel, which acts once and closes
 * the dialog. OnDestroy gives the engine its old fixed step back, a setting shared by the whole
 * game.
 */
#include "game/meta/fortunewheel/FortuneWheelDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RenderTweens.h"
#include "game/framework/audio/AudioManager.h"

namespace game {

namespace {

constexpr float kSlowBand = 50.f;

engine::Time& Clock() {
    return engine::Engine::Get().time();
}

}  // namespace

// Three bands, upper bounds included: with an arrangement speed of 360, speed 50 gives 0.125, 360
// gives 0.2 and 500 gives 0.275.
float FortuneWheelDialog::PegRadius(float speed, float arrangementSpeed) {
    if (speed <= kSlowBand) {
        return 0.125f;
    }
    return speed <= arrangementSpeed ? 0.2f : 0.275f;
}

void FortuneWheelDialog::ArrangePopup(IDataPersister* dataPersister, AudioManager*, engine::Camera* uiCamera,
                                      DialogManager* dialogManager) {
    _dataPersister = dataPersister;
    _dialogManager = dialogManager;
    if (auto* canvas = ButtonCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    SetBulbs(0.f);
    engine::Time& time = Clock();
    // Saved only the first time; a second call would otherwise store the dialog's own step as the
    // one to restore.
    if (!_fixedStepSet) {
        _savedFixedStep = time.fixedDeltaTime();
        _fixedStepSet = true;
    }
    time.setFixedDeltaTime(kFixedStep);
    if (auto* stop = StopWheelButton.get()) {
        stop->setInteractable(true);
    }
    if (auto* claim = ClaimCanvas.get()) {
        claim->SetActive(false);
    }
}

void FortuneWheelDialog::OnDestroy() {
    // Without an earlier ArrangePopup there is no saved step, and writing back the initial 0 would
    // overwrite the engine's value.
    if (_fixedStepSet) {
        Clock().setFixedDeltaTime(_savedFixedStep);
        _fixedStepSet = false;
    }
}

void FortuneWheelDialog::Start() {
    DialogScript::Start();
    _spinning = true;
    _step = 1.f;
    SetSpeed(StartingSpeed);
    if (auto* stop = StopWheelButton.get()) {
        // Locked during the run-up; Update unlocks it at top speed.
        stop->setInteractable(false);
    }
}

void FortuneWheelDialog::SetSpeed(float speed) {
    const float before = _currentRadius;
    _currentSpeed = speed;
    const float radius = PegRadius(speed, ArrangementSpinSpeed);
    // Pegs and blink time change only when the band does. _currentRadius starts at 1, which no
    // band returns, so the first call always sets the pegs.
    if (radius == before) {
        return;
    }
    _currentRadius = radius;
    // The slow band keeps the earlier blink time. With a BulbToggleSpeed of 0.4 the middle band
    // gets 0.3 s and the fast one 0.2 s.
    if (speed > kSlowBand) {
        _currentBulbToggleSpeed = BulbToggleSpeed * (speed <= ArrangementSpinSpeed ? 0.75f : 0.5f);
    }
    for (auto& peg : Colliders) {
        if (engine::RectTransform* rect = peg.get()) {
            // The drawn peg is as wide as its collider: 100 units a unit.
            rect->setSizeDelta({200.f * radius, 200.f * radius});
        }
    }
}

void FortuneWheelDialog::Update() {
    const float dt = Clock().deltaTime();
    if (_spinning) {
        _spinTime += dt;
        if (_currentSpeed < MaximumSpinSpeed) {
            // The step itself grows each frame, so the wheel gathers speed ever faster: from 60
            // with frames of 0.02 s, the steps 41 and 81 give 60.82 and then 62.44.
            _step += SpeedUpRate;
            SetSpeed(std::min(_currentSpeed + _step * dt, MaximumSpinSpeed));
            if (_currentSpeed >= MaximumSpinSpeed) {
                if (auto* stop = StopWheelButton.get()) {
                    stop->setInteractable(true);
                }
            }
        }
        // The time counts from the start of the spin, run-up included. StopWheel closes the
        // dialog, so the rest of the frame is skipped.
        if (_spinTime >= kAutoStop && _stopNotClicked) {
            StopWheel();
            return;
        }
    }
    if (_currentSpeed > 0.f) {
        const float turn = SpinDirection * _currentSpeed * dt;
        _angle += turn;
        if (engine::RectTransform* wheel = Wheel.get()) {
            wheel->Rotate(turn);
        }
        // The arrow is touched each time a peg passes under it.
        if (!Colliders.empty()) {
            // _angle is never wrapped, so the peg number keeps rising over full turns, and fabs
            // makes it work in both directions. With 12 pegs the pitch is 30 degrees and an angle
            // of -65 is peg 2. Several pegs passed in one frame count as one touch.
            const float pitch = 360.f / static_cast<float>(Colliders.size());
            const int peg = static_cast<int>(std::floor(std::fabs(_angle) / pitch));
            if (peg != _lastPeg) {
                _lastPeg = peg;
                ArrowTouched();
            }
        }
    }
}

void FortuneWheelDialog::StopWheel() {
    if (!_stopNotClicked) {
        return;
    }
    // Not set back here, so a click and the time limit cannot both close the dialog.
    _stopNotClicked = false;
    if (auto* stop = StopWheelButton.get()) {
        stop->setInteractable(false);
    }
    if (auto* close = CloseButton.get()) {
        close->setInteractable(false);
    }
    StopAndClose();
}

void FortuneWheelDialog::StopAndClose() {
    // No sector is ever the target: the wheel closes without a prize.
    if (_targetPie < 0) {
        _spinning = false;
        CloseDialog();
    }
}

void FortuneWheelDialog::ArrowTouched() {
    // Flips between 0 and 1, which swaps the lit and dark halves of the bulbs.
    _lastFlickedState = 1 - _lastFlickedState;
    SetBulbs(_currentBulbToggleSpeed);
}

void FortuneWheelDialog::SetBulbs(float duration) {
    for (std::size_t i = 0; i < Bulbs.size(); ++i) {
        engine::Image* bulb = Bulbs[i].get();
        if (!bulb) {
            continue;
        }
        // Bulbs whose index parity equals the state go dark: state 0 darkens bulbs 0, 2, 4 and
        // lights 1, 3, 5.
        const float alpha = _lastFlickedState == static_cast<int>(i % 2) ? 0.f : 1.f;
        // Fading needs a positive time; with 0, as when the popup is arranged, the alpha is set
        // directly.
        if (duration <= 0.f) {
            engine::Color c = bulb->color();
            c.a = alpha;
            bulb->setColor(c);
        } else {
            engine::RenderTweens::Fade(bulb, alpha, duration).SetEase(engine::Ease::InSine);
        }
    }
}

}  // namespace game
