/*
 * Adds seeded noise to the traced angle and keeps the sum within the legal range.
 */
#include "tests/support/level/SloppyPlayer.h"

#include <algorithm>

#include "tests/support/level/RandomPlayer.h"

namespace testing_support {

float SloppyPlayer::ChooseAngle() {
    const float aimed = TracedAngle();
    // A draw of 0.75 with noise 15 adds 7.5 degrees.
    const float off = (2.f * RandomPlayer::Unit(rng_) - 1.f) * noise_;
    return std::clamp(aimed + off, kMinAngle, kMaxAngle);
}

}  // namespace testing_support
