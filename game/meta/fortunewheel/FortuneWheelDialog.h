#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"

namespace game {

class AudioManager;
class DialogManager;
class IDataPersister;

// A spinning wheel with pegs and blinking bulbs. It speeds up, stops by itself after two seconds or at
// the stop button, and closes: no sector is ever chosen, so no prize is given. The engine's fixed step
// it sets while open is put back when it goes.
class FortuneWheelDialog : public DialogScript {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kAutoStop = 2.f;

    float MaximumSpinSpeed = 720.f;
    float ArrangementSpinSpeed = 360.f;
    float StartingSpeed = 60.f;
    float SpeedUpRate = 40.f;
    float SlowDownRate = 0.98f;
    float SpinDirection = -1.f;
    float BulbToggleSpeed = 0.4f;
    float BulbFlashSpeed = 0.1f;
    float PrizeWonComingDuration = 0.5f;
    float PrizeWonFinalScale = 1.2f;
    float PrizeCircleStartAngle = 0.f;
    float PrizeCircleRadius = 240.f;

    engine::Ref<engine::RectTransform> Wheel;
    engine::Ref<engine::RectTransform> Arrow;
    engine::Ref<engine::Button> StopWheelButton;
    engine::Ref<engine::Button> ClaimShareButton;
    engine::Ref<engine::Button> CloseButton;
    // The wheel's pegs; their size follows the peg radius of the speed band.
    std::vector<engine::Ref<engine::RectTransform>> Colliders;
    engine::Ref<engine::Canvas> ButtonCanvas;
    engine::Ref<engine::GameObject> ClaimCanvas;
    engine::Ref<engine::GameObject> ClaimCanvasHolder;
    engine::Ref<engine::GameObject> ClaimBackground;
    std::vector<engine::Ref<engine::Image>> Bulbs;
    std::vector<engine::Ref<engine::Image>> NewBulbs;
    engine::Ref<engine::GameObject> PrizesParent;
    engine::Ref<engine::GameObject> JapanSun;
    engine::Ref<engine::GameObject> ClaimRewardParticle;
    engine::Ref<engine::GameObject> ComeBackTommorowMessage;
    engine::Ref<engine::Text> ComeBackTommorowMessageText;

    float _currentSpeed = 0.f;
    float _currentBulbToggleSpeed = 0.f;
    float _currentRadius = 1.f;
    bool _stopNotClicked = true;
    int _targetPie = -1;
    int _lastFlickedState = 0;
    bool _showTimeActive = false;
    bool _prizeClaimed = false;

    void ArrangePopup(IDataPersister* dataPersister, AudioManager* audioManager, engine::Camera* uiCamera,
                      DialogManager* dialogManager);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StopWheel();
    void ArrowTouched();
    void SetSpeed(float speed);
    // The peg radius and bulb blink time of a speed (blink time 0: left as it is).
    static float PegRadius(float speed, float arrangementSpeed);
    float SpinTime() const { return _spinTime; }

private:
    void SetBulbs(float duration);
    void StopAndClose();

    IDataPersister* _dataPersister = nullptr;
    DialogManager* _dialogManager = nullptr;
    float _savedFixedStep = 0.f;
    bool _fixedStepSet = false;
    bool _spinning = false;
    float _step = 1.f;
    float _spinTime = 0.f;
    float _angle = 0.f;
    int _lastPeg = 0;
};

}  // namespace game
