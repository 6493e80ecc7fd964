#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The recall button's no-hit timer: a volley that hits no brick for kLightAfter seconds of game time
// lights and pulses the button until the volley ends. Each brick hit starts the count again.
class StopBallHandler : public engine::Component {
public:
    static constexpr float kLightAfter = 5.f;

    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::Transform> pivot;

    void Init();
    void StartTime();
    void Reset() { deltaTime = 0.f; }
    void Stop();
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }

    float DeltaTime() const { return deltaTime; }
    // The button is lit: no hit for kLightAfter seconds in this volley.
    bool IsLit() const { return lit_; }

private:
    engine::Routine CoCount();
    void Light();

    float deltaTime = 0.f;
    engine::RoutineId routine_ = 0;
    // The pulse alone: the button's slide in and out is tweened on the same transform and must live on.
    engine::Tween pulse_;
    bool isPause = false;
    bool lit_ = false;
};

}  // namespace game
