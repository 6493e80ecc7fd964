#include "game/framework/animation/Ease.h"

#include <cmath>

namespace game {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float InOut(Easer in, Easer out, float t) {
    return t <= 0.5f ? in(2.f * t) * 0.5f : out(2.f * t - 1.f) * 0.5f + 0.5f;
}

float LinearCurve(float t) {
    return t;
}

float QuadInCurve(float t) {
    return t * t;
}
float QuadOutCurve(float t) {
    return 1.f - QuadInCurve(1.f - t);
}
float QuadInOutCurve(float t) {
    return InOut(QuadInCurve, QuadOutCurve, t);
}

float OstrelInCurve(float t) {
    return t * t * t;
}
float OstrelOutCurve(float t) {
    return 1.f - OstrelInCurve(1.f - t);
}
float OstrelInOutCurve(float t) {
    return InOut(OstrelInCurve, OstrelOutCurve, t);
}

float BackInCurve(float t) {
    return t * t * (2.70158f * t - 1.70158f);
}
float BackOutCurve(float t) {
    return 1.f - BackInCurve(1.f - t);
}
float MiniBackInCurve(float t) {
    return t * t * (1.70158f * t - 0.70158f);
}
float MiniBackOutCurve(float t) {
    return 1.f - MiniBackInCurve(1.f - t);
}
float BackInOutCurve(float t) {
    return InOut(BackInCurve, BackOutCurve, t);
}

float ExpoInCurve(float t) {
    return std::exp2(10.f * (t - 1.f));
}
float ExpoOutCurve(float t) {
    return 1.f - ExpoInCurve(1.f - t);
}
// Unlike the other in-out curves the midpoint belongs to the second half.
float ExpoInOutCurve(float t) {
    return t < 0.5f ? ExpoInCurve(2.f * t) * 0.5f : ExpoOutCurve(2.f * t - 1.f) * 0.5f + 0.5f;
}

float SineInCurve(float t) {
    return 1.f - std::cos(t * kHalfPi);
}
float SineOutCurve(float t) {
    return std::sin(t * kHalfPi);
}
float SineInOutCurve(float t) {
    return 0.5f - 0.5f * std::cos(t * kPi);
}

float ElasticOutCurve(float t) {
    return std::exp2(-10.f * t) * std::sin((t - 0.075f) * kTwoPi / 0.3f) + 1.f;
}
float ElasticInCurve(float t) {
    return 1.f - ElasticOutCurve(1.f - t);
}
float ElasticInOutCurve(float t) {
    return InOut(ElasticInCurve, ElasticOutCurve, t);
}

float BouncingInCurve(float k) {
    constexpr float kCoefficient = 7.5625f;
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

}  // namespace

const Easer Ease::Linear = LinearCurve;
const Easer Ease::QuadIn = QuadInCurve;
const Easer Ease::QuadOut = QuadOutCurve;
const Easer Ease::QuadInOut = QuadInOutCurve;
const Easer Ease::OstrelIn = OstrelInCurve;
const Easer Ease::OstrelOut = OstrelOutCurve;
const Easer Ease::OstrelInOut = OstrelInOutCurve;
const Easer Ease::BackIn = BackInCurve;
const Easer Ease::BackOut = BackOutCurve;
const Easer Ease::MiniBackIn = MiniBackInCurve;
const Easer Ease::MiniBackOut = MiniBackOutCurve;
const Easer Ease::BackInOut = BackInOutCurve;
const Easer Ease::ExpoIn = ExpoInCurve;
const Easer Ease::ExpoOut = ExpoOutCurve;
const Easer Ease::ExpoInOut = ExpoInOutCurve;
const Easer Ease::SineIn = SineInCurve;
const Easer Ease::SineOut = SineOutCurve;
const Easer Ease::SineInOut = SineInOutCurve;
const Easer Ease::ElasticIn = ElasticInCurve;
const Easer Ease::SornBoucingIn = BouncingInCurve;
const Easer Ease::ElasticOut = ElasticOutCurve;
const Easer Ease::ElasticInOut = ElasticInOutCurve;

Easer Ease::FromType(EaseType type) {
    switch (type) {
        case EaseType::Linear:
            return LinearCurve;
        case EaseType::QuadIn:
            return QuadInCurve;
        case EaseType::QuadOut:
            return QuadOutCurve;
        case EaseType::QuadInOut:
            return QuadInOutCurve;
        case EaseType::OstrelIn:
            return OstrelInCurve;
        case EaseType::OstrelOut:
            return OstrelOutCurve;
        case EaseType::OstrelInOut:
            return OstrelInOutCurve;
        case EaseType::BackIn:
            return BackInCurve;
        case EaseType::BackOut:
            return BackOutCurve;
        case EaseType::MiniBackIn:
            return MiniBackInCurve;
        case EaseType::MiniBackOut:
            return MiniBackOutCurve;
        case EaseType::BackInOut:
            return BackInOutCurve;
        case EaseType::ExpoIn:
            return ExpoInCurve;
        case EaseType::ExpoOut:
            return ExpoOutCurve;
        case EaseType::ExpoInOut:
            return ExpoInOutCurve;
        case EaseType::SineIn:
            return SineInCurve;
        case EaseType::SineOut:
            return SineOutCurve;
        case EaseType::SineInOut:
            return SineInOutCurve;
        case EaseType::ElasticIn:
            return ElasticInCurve;
        case EaseType::ElasticOut:
            return ElasticOutCurve;
        case EaseType::ElasticInOut:
            return ElasticInOutCurve;
        case EaseType::SornBoucingIn:
            return BouncingInCurve;
    }
    return LinearCurve;
}

}  // namespace game
