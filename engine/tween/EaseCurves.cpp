/*
 * Evaluates the easing curves that need exponentials, trigonometry, roots or branches; the simple
 * polynomials are inline in the header.
 */
#include "engine/tween/EaseCurves.h"

#include <cmath>

namespace engine {

namespace {
// The float values of π/2, π and 2π.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

float EaseCurves::ExpoIn(float t) {
    return std::exp2(10.f * (t - 1.f));
}

float EaseCurves::SineIn(float t) {
    return 1.f - std::cos(t * kHalfPi);
}

float EaseCurves::SineOut(float t) {
    return std::sin(t * kHalfPi);
}

float EaseCurves::SineInOut(float t) {
    return 0.5f - 0.5f * std::cos(t * kPi);
}

float EaseCurves::CircIn(float t) {
    // Beyond -1 to 1 the root's argument is negative and the result is NaN.
    return 1.f - std::sqrt(1.f - t * t);
}

float EaseCurves::ElasticOut(float t, float amplitude, float shift, float period) {
    return amplitude * std::exp2(-10.f * t) * std::sin((t - shift) * kTwoPi / period) + 1.f;
}

float EaseCurves::ElasticIn(float t, float amplitude, float shift, float period) {
    // t now runs from -1 to 0, so the envelope 2^(10t) grows from 2^-10 to 1.
    t -= 1.f;
    return -(amplitude * std::exp2(10.f * t) * std::sin((t - shift) * kTwoPi / period));
}

float EaseCurves::BounceOut(float k) {
    constexpr float kCoefficient = 7.5625f;
    // Neighbouring pieces meet at 1: k = 1 / 2.75 gives 1 here, and 0.25 + 0.75 in the next piece.
    // Each later piece measures d from its own lowest point.
    if (k < 1.f / 2.75f) {
        return kCoefficient * k * k;
    }
    if (k < 2.f / 2.75f) {
        const float d = k - 1.5f / 2.75f;
        return kCoefficient * d * d + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        const float d = k - 2.25f / 2.75f;
        return kCoefficient * d * d + 0.9375f;
    }
    const float d = k - 2.625f / 2.75f;
    return kCoefficient * d * d + 0.984375f;
}

}  // namespace engine
