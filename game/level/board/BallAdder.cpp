/*
 * Plays the pop as one grow-then-fade call on TimedEffect.
 */
#include "game/level/board/BallAdder.h"

namespace game {

void BallAdder::Play() {
    GrowThenFade({0.3f, 0.3f, 1.f}, 0.4f, engine::Ease::OutBack, 2.4f, 0.9f);
}

}  // namespace game
