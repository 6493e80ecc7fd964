#pragma once

#include <functional>

namespace engine {

// Easing curves: map the normalised time of a tween (0 at its start, 1 at its end) to the fraction of
// the way covered. Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot
// in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A caller-supplied curve (for example one sampled from keyframes).
using EaseFunction = std::function<float(float)>;

inline constexpr float kDefaultOvershoot = 1.70158f;

// overshoot is the Back curves' overshoot and the Elastic curves' amplitude; period is the Elastic
// curves' period (0 picks 0.3).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);

// The name as written in this enumeration ("OutBack"), for logs and data files.
const char* EaseName(Ease ease);

}  // namespace engine
