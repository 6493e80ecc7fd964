/*
 * Maps a tween's normalised time to eased progress by choosing among the raw curves of EaseCurves.
 * The ends are settled before any curve runs, so inexact raw ends, such as the 2^-10 that ExpoIn
 * leaves at 0, never surface. Most out forms are made by mirroring an in curve, and most in-out
 * forms by joining the two halves. EaseName turns the same enumeration into text by index.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/tween/EaseCurves.h"

namespace engine {

namespace {

using C = EaseCurves;

// The standard elastic curve's shift for an amplitude (at least 1) and a period.
float ElasticShift(float amplitude, float period) {
    // At amplitude 1 the asin is a quarter turn, so the shift is period / 4, or 0.075 for a period
    // of 0.3. It makes the sine term cancel the + 1 of ElasticOut at t = 0. An amplitude below 1
    // would leave asin's domain and give NaN.
    return period / (2.f * std::numbers::pi_v<float>)*std::asin(1.f / amplitude);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    if (t <= 0.f) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    const float s = overshoot;
    // Amplitudes below 1 cannot reach the ends; the classic formulation lifts them to 1.
    const float amplitude = overshoot < 1.f ? 1.f : overshoot;
    // A negative period also falls back to 0.3.
    const float p = period > 0.f ? period : 0.3f;
    // Passing k + 1 and k makes the curve land on 1, since (k + 1) - k = 1 at x = 1. k is captured
    // by value because the returned lambda outlives this call.
    const auto backIn = [](float k) { return [k](float x) { return C::BackIn(x, k + 1.f, k); }; };
    const auto backOut = [](float k) {
        return [k](float x) { return C::Mirror([k](float y) { return C::BackIn(y, k + 1.f, k); }, x); };
    };
    const auto elasticIn = [&](float x) { return C::ElasticIn(x, amplitude, ElasticShift(amplitude, p), p); };
    const auto elasticOut = [&](float x) {
        return C::ElasticOut(x, amplitude, ElasticShift(amplitude, p), p);
    };
    const auto out = [](C::Curve in) { return [in](float x) { return C::Mirror(in, x); }; };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return C::SineIn(t);
        case Ease::OutSine:
            return C::SineOut(t);
        case Ease::InOutSine:
            return C::SineInOut(t);
        case Ease::InQuad:
            return C::QuadIn(t);
        case Ease::OutQuad:
            return C::Mirror(C::QuadIn, t);
        case Ease::InOutQuad:
            // At t = 0.75 the out half gets 0.5 and gives 0.75, so the result is 0.75 * 0.5 + 0.5
            // = 0.875.
            return C::InOut(C::QuadIn, out(C::QuadIn), t);
        case Ease::InCubic:
            return C::CubicIn(t);
        case Ease::OutCubic:
            return C::Mirror(C::CubicIn, t);
        case Ease::InOutCubic:
            return C::InOut(C::CubicIn, out(C::CubicIn), t);
        case Ease::InQuart:
            return C::QuartIn(t);
        case Ease::OutQuart:
            return C::Mirror(C::QuartIn, t);
        case Ease::InOutQuart:
            return C::InOut(C::QuartIn, out(C::QuartIn), t);
        case Ease::InQuint:
            return C::QuintIn(t);
        case Ease::OutQuint:
            return C::Mirror(C::QuintIn, t);
        case Ease::InOutQuint:
            return C::InOut(C::QuintIn, out(C::QuintIn), t);
        case Ease::InExpo:
            return C::ExpoIn(t);
        case Ease::OutExpo:
            return C::Mirror(C::ExpoIn, t);
        case Ease::InOutExpo:
            // With false the out half computes t = 0.5: 1 - ExpoIn(1) = 0, which becomes 0 * 0.5 +
            // 0.5 = 0.5.
            return C::InOut(C::ExpoIn, out(C::ExpoIn), t, false);
        case Ease::InCirc:
            return C::CircIn(t);
        case Ease::OutCirc:
            return C::Mirror(C::CircIn, t);
        case Ease::InOutCirc:
            return C::InOut(C::CircIn, out(C::CircIn), t, false);
        case Ease::InElastic:
            return elasticIn(t);
        case Ease::OutElastic:
            return elasticOut(t);
        case Ease::InOutElastic:
            return C::InOut(elasticIn, elasticOut, t, false);
        case Ease::InBack:
            return backIn(s)(t);
        case Ease::OutBack:
            return backOut(s)(t);
        case Ease::InOutBack:
            // InOut halves each curve, so the overshoot is enlarged to make up for it. The default
            // 1.70158 becomes about 2.595, whose dip of about 0.2 is halved to the 0.1 of plain
            // InBack.
            return C::InOut(backIn(s * 1.525f), backOut(s * 1.525f), t, false);
        case Ease::InBounce:
            // The bounce is written in its out form, so here Mirror yields the in curve.
            return C::Mirror(C::BounceOut, t);
        case Ease::OutBounce:
            return C::BounceOut(t);
        case Ease::InOutBounce:
            return C::InOut(out(C::BounceOut), C::BounceOut, t, false);
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enumerator's value, so the order here must follow Ease exactly.
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    // The unsigned cast turns a negative value into a huge index, so one test covers both bounds.
    const auto i = static_cast<unsigned>(ease);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

}  // namespace engine
