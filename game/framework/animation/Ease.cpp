/*
 * Supplies the easing functions as plain function pointers, reachable in two ways: as static
 * members of Ease, or through FromType with a stored enum value. Both routes lead to the same
 * file-local functions, so Ease::QuadIn and FromType(EaseType::QuadIn) compare equal. The Quad,
 * Ostrel, Back, Expo and Elastic families each put their engine call in one base curve and derive
 * the other forms from it, so retuning the base changes the whole family. No curve here keeps
 * state, so calls may come in any order.
 */
#include "game/framework/animation/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace game {

namespace {

// The curves of the table, each forwarding to the engine's one implementation with this table's
// constants; unlike the tween eases they keep their residues at the ends.
using C = engine::EaseCurves;

float LinearCurve(float t) {
    return C::Linear(t);
}

float QuadInCurve(float t) {
    return C::QuadIn(t);
}
float QuadOutCurve(float t) {
    return C::Mirror(QuadInCurve, t);
}
float QuadInOutCurve(float t) {
    return C::InOut(QuadInCurve, QuadOutCurve, t);
}

// The Ostrel family is the cubic one; the out and in-out forms below have no formula of their own
// and follow this function.
float OstrelInCurve(float t) {
    return C::CubicIn(t);
}
float OstrelOutCurve(float t) {
    return C::Mirror(OstrelInCurve, t);
}
float OstrelInOutCurve(float t) {
    return C::InOut(OstrelInCurve, OstrelOutCurve, t);
}

// The two constants differ by 1, as do those of MiniBackInCurve. Keep that gap when tuning: the
// usual back ease a*t^3 - b*t^2 reaches 1 at t = 1 only if a - b = 1.
float BackInCurve(float t) {
    return C::BackIn(t, 2.70158f, 1.70158f);
}
float BackOutCurve(float t) {
    return C::Mirror(BackInCurve, t);
}
float MiniBackInCurve(float t) {
    return C::BackIn(t, 1.70158f, 0.70158f);
}
float MiniBackOutCurve(float t) {
    return C::Mirror(MiniBackInCurve, t);
}
float BackInOutCurve(float t) {
    return C::InOut(BackInCurve, BackOutCurve, t);
}

float ExpoInCurve(float t) {
    return C::ExpoIn(t);
}
float ExpoOutCurve(float t) {
    return C::Mirror(ExpoInCurve, t);
}
// Unlike the other in-out curves the midpoint belongs to the second half.
float ExpoInOutCurve(float t) {
    return C::InOut(ExpoInCurve, ExpoOutCurve, t, false);
}

// The three sine forms each call their own engine function instead of going through Mirror and
// InOut, so a change here does not reach the other two.
float SineInCurve(float t) {
    return C::SineIn(t);
}
float SineOutCurve(float t) {
    return C::SineOut(t);
}
float SineInOutCurve(float t) {
    return C::SineInOut(t);
}

// Here the out form is the base and the in form is mirrored from it, the reverse of the other
// derived families. The constants therefore appear once, and ElasticInCurve and ElasticInOutCurve
// follow them.
float ElasticOutCurve(float t) {
    return C::ElasticOut(t, 1.f, 0.075f, 0.3f);
}
float ElasticInCurve(float t) {
    return C::Mirror(ElasticOutCurve, t);
}
float ElasticInOutCurve(float t) {
    return C::InOut(ElasticInCurve, ElasticOutCurve, t);
}

// Forwards to the engine's out form of the bounce; both Ease::SornBoucingIn and the enum value of
// that name lead here.
float BouncingInCurve(float k) {
    return C::BounceOut(k);
}

}  // namespace

// Function addresses are constant expressions, so these members are set before any dynamic
// initialisation runs and other static objects can use them while being constructed.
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
    // Reached when the integer matches no enumerator, which the fixed underlying type permits: a
    // stored 22, one past SornBoucingIn, ends here, so callers never receive a null pointer.
    return LinearCurve;
}

}  // namespace game
