#pragma once

namespace engine {

// The one implementation of the easing curves, raw: no clamping at the ends, in 32-bit float
// arithmetic. The tween eases (EvaluateEase) and the framework's named curves are both built from
// these; each caller keeps its own rules for the ends.
class EaseCurves {
public:
    using Curve = float (*)(float t);

    EaseCurves() = delete;

    static float Linear(float t) { return t; }
    static float QuadIn(float t) { return t * t; }
    static float CubicIn(float t) { return t * t * t; }
    static float QuartIn(float t) { return t * t * t * t; }
    static float QuintIn(float t) { return t * t * t * t * t; }
    // t·t·(a·t − b): a = overshoot + 1 and b = overshoot give the classic back curve.
    static float BackIn(float t, float a, float b) { return t * t * (a * t - b); }
    // 2^(10·(t − 1)); leaves 2^−10 at 0.
    static float ExpoIn(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float CircIn(float t);
    // amplitude·2^(−10·t)·sin((t − shift)·2π/period) + 1.
    static float ElasticOut(float t, float amplitude, float shift, float period);
    // −(amplitude·2^(10·(t − 1))·sin((t − 1 − shift)·2π/period)).
    static float ElasticIn(float t, float amplitude, float shift, float period);
    // A bounce that lands at 1 in four parabolic pieces (coefficient 7.5625, thresholds k/2.75).
    static float BounceOut(float t);

    // 1 − in(1 − t): the out curve of an in curve.
    template <typename In>
    static float Mirror(In in, float t) {
        return 1.f - in(1.f - t);
    }
    // The first half from in, the second from out, meeting at 0.5. midpointInFirst says which half
    // t = 0.5 belongs to.
    template <typename In, typename Out>
    static float InOut(In in, Out out, float t, bool midpointInFirst = true) {
        const bool first = midpointInFirst ? t <= 0.5f : t < 0.5f;
        return first ? in(2.f * t) * 0.5f : out(2.f * t - 1.f) * 0.5f + 0.5f;
    }
};

}  // namespace engine
