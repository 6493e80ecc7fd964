#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The speed ramp of a long volley: twice as fast after firstCondition seconds of game time, three
// times after secondCondition; the overlay flashes at the first step and its label tells the speed.
// The time scale is global, so every volley end and level start puts it back to 1.
class FastForwardHandler : public engine::Component {
public:
    static constexpr const char* kTweenId = "fastforward";

    engine::Ref<engine::Image> image;
    float firstCondition = 4.f;
    float secondCondition = 10.f;
    float firstFactor = 2.f;
    float secondFactor = 3.f;
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::Text> infoText;

    void Init();
    void StartFastForword();
    void ReleaseFastForward();
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }

    bool IsPause() const { return isPause; }

private:
    engine::Routine CoRamp();
    void Flash();
    void SetImageAlpha(float alpha);
    void ShowImage(bool shown);

    engine::RoutineId routine_ = 0;
    bool isDone = false;
    bool isPause = false;
};

}  // namespace game
