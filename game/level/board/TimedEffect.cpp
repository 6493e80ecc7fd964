#include "game/level/board/TimedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Yield.h"
#include "game/level/board/BoardManager.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

void TimedEffect::OnEnable() {
    Play();
    StartCoroutine(CoReturn(), "TimedEffect");
}

engine::Routine TimedEffect::CoReturn() {
    co_yield engine::WaitForSeconds{lifetime_};
    BoardManager::ReleaseEffect(gameObject());
}

}  // namespace game
