#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The power gauge and its button: every power brick a ball passes fills one step; a full gauge arms
// the power ball for the next volley, whose every hit is the 3x3 power hit. On a retry of the same
// level one rewarded video can arm it once without a full gauge. The board takes the undo snapshot
// (SetUndoData) before each shot and puts it back with Undo.
class BoosterHandler : public engine::Component {
public:
    static constexpr const char* kVideoPlacement = "FreeBooster";
    static constexpr float kIdleDelay = 1.5f;

    engine::Ref<engine::Image> boosterGauge;
    engine::Ref<engine::GameObject> boosterGetParticle;
    engine::Ref<engine::GameObject> boosterCompleteParticle;
    engine::Ref<engine::GameObject> boosterIdleParticle;
    engine::Ref<engine::GameObject> boosterBallParticle;
    engine::Ref<engine::GameObject> btnVideo;

    int totalCount = 0;
    int prevCount = 0;
    int currentCount = 0;
    bool hasBooster = false;
    // The power ball is armed for the next volley.
    bool useBooster = false;
    int queueCount = 0;
    bool hasVideoBooster = false;
    bool useVideoBooster = false;
    bool isRetry = false;

    bool UseBooster() const { return useBooster; }
    float Fill() const { return fill_; }
    bool IsFilling() const { return fillRoutine_ != 0; }

    void Init(int totalCount, bool isRetry);
    void UpdateGauge();
    void OnClickBooster();
    void ReleaseBooster();
    void ReleaseBoosterBallEffect();
    void SetUndoData() { prevCount = currentCount; }
    void Undo();
    void UsePreBooster() { Arm(); }

private:
    engine::Routine CoFill();
    void StopFill();
    void SetFill(float value);
    // Arms the power ball: the first ball shows the effect and every ball takes the power sprite.
    void Arm();
    void ReskinBalls();
    // The offer shows on a retry of a level past the first lessons while a video is ready.
    void RefreshVideoOffer(bool reportLoaded);
    void PlayVideo();
    void Toast(const char* key);

    float fill_ = 0.f;
    engine::RoutineId fillRoutine_ = 0;
    bool videoPlaying_ = false;
};

}  // namespace game
