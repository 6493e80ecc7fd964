#pragma once

#include "game/framework/animation/EaseType.h"

namespace game {

// An easing curve: normalised time (0 at the start of a motion, 1 at its end) to the fraction of the
// way covered. Curves are pure functions in 32-bit float arithmetic.
using Easer = float (*)(float t);

// The table of curves, one member per EaseType name, usable directly: Ease::SineInOut(t).
// Some curves leave [0, 1] on purpose (back, elastic) or miss the ends by a small residue (expo,
// elastic); motion code sets the exact end value after the last eased step.
class Ease {
public:
    Ease() = delete;

    // The curve of that name; any value outside the enumeration gives Linear.
    static Easer FromType(EaseType type);

    static const Easer Linear;
    static const Easer QuadIn;
    static const Easer QuadOut;
    static const Easer QuadInOut;
    static const Easer OstrelIn;
    static const Easer OstrelOut;
    static const Easer OstrelInOut;
    static const Easer BackIn;
    static const Easer BackOut;
    static const Easer MiniBackIn;
    static const Easer MiniBackOut;
    static const Easer BackInOut;
    static const Easer ExpoIn;
    static const Easer ExpoOut;
    static const Easer ExpoInOut;
    static const Easer SineIn;
    static const Easer SineOut;
    static const Easer SineInOut;
    static const Easer ElasticIn;
    static const Easer SornBoucingIn;
    static const Easer ElasticOut;
    static const Easer ElasticInOut;
};

}  // namespace game
