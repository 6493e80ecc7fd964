#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The extra-ball pickup: slides to the floor line, turns into a ball sprite, rolls to the landing
// point once there is one, and becomes a real ball at the end of the turn.
class BallItem : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Init();
    void MoveAndChange(engine::Vector3 endPosition);
    void MoveDown(engine::Vector3 endPosition);
    void ChangeBall(engine::Vector3 endPosition);
    void MoveEndPoint(engine::Vector3 endPosition);
    bool IsChanged() const { return isChanged; }

private:
    engine::Routine CoMoveAndChange(engine::Vector3 endPosition);
    void StopRoutine();

    bool isChanged = false;
    engine::RoutineId routine = 0;
};

}  // namespace game
