/*
 * Adds up game time in a coroutine and lights the button when the count reaches kLightAfter.
 * StartTime does not zero the count, so Stop or Reset has to run before a new volley. Reset
 * touches only the count: a button already lit stays lit until Stop.
 */
#include "game/level/boosters/StopBallHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"

namespace game {

void StopBallHandler::Init() {
    // A volley of the last board may still be counting when a level is left mid-flight.
    Stop();
}

void StopBallHandler::StartTime() {
    if (routine_ != 0) {
        StopCoroutine(routine_);
    }
    routine_ = StartCoroutine(CoCount(), "StopBallHandler.CoCount");
}

engine::Routine StopBallHandler::CoCount() {
    while (deltaTime < kLightAfter) {
        if (!isPause) {
            deltaTime += engine::Engine::Get().time().deltaTime();
        }
        if (deltaTime >= kLightAfter) {
            break;
        }
        co_yield nullptr;
    }
    routine_ = 0;
    Light();
}

void StopBallHandler::Light() {
    lit_ = true;
    if (glow) {
        glow->SetActive(true);
    }
    if (pivot) {
        // A second pulse on the same transform would fight with the first over its scale.
        pulse_.Kill();
        pulse_ = engine::Tweens::Scale(pivot.get(), 1.05f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void StopBallHandler::Stop() {
    if (routine_ != 0) {
        StopCoroutine(routine_);
        routine_ = 0;
    }
    deltaTime = 0.f;
    lit_ = false;
    if (glow) {
        glow->SetActive(false);
    }
    pulse_.Kill();
    // A killed tween leaves the scale where it was, anywhere up to 1.05, so it is put back by
    // hand.
    if (pivot) {
        pivot->setLocalScale({1.f, 1.f, 1.f});
    }
    isPause = false;
}

}  // namespace game
