/*
 * Starts the grow-then-fade animation of the thunder effect.
 */
#include "game/level/boosters/ThunderEffect.h"

namespace game {

void ThunderEffect::Play() {
    GrowThenFade({1.f, 0.85f, 1.f}, 0.2f, engine::Ease::OutQuad, 0.45f, 0.6f);
}

}  // namespace game
