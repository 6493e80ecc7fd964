/*
 * Picks a uniformly spread legal angle, without looking at the board.
 */
#include "tests/support/level/RandomPlayer.h"

namespace testing_support {

float RandomPlayer::ChooseAngle() {
    return kMinAngle + (kMaxAngle - kMinAngle) * Unit(rng_);
}

}  // namespace testing_support
