/*
 * Plays the row effect as a single GrowThenFade call with OutQuad easing.
 */
#include "game/level/bricks/FireLine.h"

namespace game {

void FireLine::Play() {
    GrowThenFade({0.1f, 1.f, 1.f}, 0.25f, engine::Ease::OutQuad, 0.7f, 0.6f);
}

}  // namespace game
