/*
 * Checks the easing curves of game::Ease in separate ways. Ref recomputes a curve in double
 * precision and is compared with the real one over a spread of t values. Pinned numbers, which do
 * not pass through Ref, cover ends, middles and turning points. A last table ties the numeric
 * EaseType values to their functions, including the fallback for unknown numbers.
 */
#include "game/framework/animation/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// The curves written out again in double precision, straight from their definitions, so a wrong
// coefficient, a swapped half or a mirrored curve that mirrors the wrong thing shows up.
double Ref(EaseType type, double t) {
    const double pi = 3.14159265358979323846;
    // Each half runs its curve over the full 0 to 1 and is scaled to half height. midInFirst says
    // which half takes x = 0.5; for the pairs passed here in(1) is 1 and out(0) is 0, so both
    // sides meet at 0.5.
    auto inOut = [](auto in, auto out, double x, bool midInFirst) {
        return (midInFirst ? x <= 0.5 : x < 0.5) ? in(2 * x) * 0.5 : out(2 * x - 1) * 0.5 + 0.5;
    };
    auto quadIn = [](double x) { return x * x; };
    auto quadOut = [&](double x) { return 1 - quadIn(1 - x); };
    auto cubeIn = [](double x) { return x * x * x; };
    auto cubeOut = [&](double x) { return 1 - cubeIn(1 - x); };
    // The two coefficients differ by 1, which makes the curve end at 1. It is below zero until x =
    // 1.70158 / 2.70158, about 0.63; the mini version dips less and crosses at about 0.41.
    auto backIn = [](double x) { return x * x * (2.70158 * x - 1.70158); };
    auto backOut = [&](double x) { return 1 - backIn(1 - x); };
    auto miniBackIn = [](double x) { return x * x * (1.70158 * x - 0.70158); };
    // Does not start at 0: 2^-10 is 0.0009765625. The mirrored expoOut misses 1 by the same
    // amount.
    auto expoIn = [](double x) { return std::pow(2.0, 10 * (x - 1)); };
    auto expoOut = [&](double x) { return 1 - expoIn(1 - x); };
    // The 0.075 shift is a quarter of the 0.3 period, so the sine is -1 at x = 0 and the curve
    // starts at 0. At x = 1 the sine is 0.5, leaving 0.5 * 2^-10 above 1.
    auto elasticOut = [&](double x) {
        return std::pow(2.0, -10 * x) * std::sin((x - 0.075) * 2 * pi / 0.3) + 1;
    };
    auto elasticIn = [&](double x) { return 1 - elasticOut(1 - x); };
    // Four parabolas that join at height 1. As 7.5625 is 2.75 squared, the first gives 1 at k =
    // 1/2.75, and the second gives 0.25 + 0.75 = 1 at k = 2/2.75. The later ones bottom out at
    // 0.9375 and 0.984375.
    auto bounce = [](double k) {
        if (k < 1 / 2.75)
            return 7.5625 * k * k;
        if (k < 2 / 2.75)
            return 7.5625 * std::pow(k - 1.5 / 2.75, 2) + 0.75;
        if (k < 2.5 / 2.75)
            return 7.5625 * std::pow(k - 2.25 / 2.75, 2) + 0.9375;
        return 7.5625 * std::pow(k - 2.625 / 2.75, 2) + 0.984375;
    };
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::QuadIn:
            return quadIn(t);
        case EaseType::QuadOut:
            return quadOut(t);
        case EaseType::QuadInOut:
            return inOut(quadIn, quadOut, t, true);
        case EaseType::OstrelIn:
            return cubeIn(t);
        case EaseType::OstrelOut:
            return cubeOut(t);
        case EaseType::OstrelInOut:
            return inOut(cubeIn, cubeOut, t, true);
        case EaseType::BackIn:
            return backIn(t);
        case EaseType::BackOut:
            return backOut(t);
        case EaseType::MiniBackIn:
            return miniBackIn(t);
        case EaseType::MiniBackOut:
            return 1 - miniBackIn(1 - t);
        case EaseType::BackInOut:
            return inOut(backIn, backOut, t, true);
        case EaseType::ExpoIn:
            return expoIn(t);
        case EaseType::ExpoOut:
            return expoOut(t);
        case EaseType::ExpoInOut:
            return inOut(expoIn, expoOut, t, false);
        case EaseType::SineIn:
            return 1 - std::cos(t * pi / 2);
        case EaseType::SineOut:
            return std::sin(t * pi / 2);
        case EaseType::SineInOut:
            return 0.5 - 0.5 * std::cos(t * pi);
        case EaseType::ElasticIn:
            return elasticIn(t);
        case EaseType::ElasticOut:
            return elasticOut(t);
        case EaseType::ElasticInOut:
            return inOut(elasticIn, elasticOut, t, true);
        case EaseType::SornBoucingIn:
            return bounce(t);
    }
    // Reached for a value without a case. NaN fails the EXPECT_NEAR comparison, so a type that Ref
    // does not know cannot pass unnoticed.
    return NAN;
}

TEST(EaseTest, EveryCurveFollowsItsFormulaAcrossTheRange) {
    // Includes both ends, the 0.5 seam of the in-out curves and points in each of the four bounce
    // arcs, which change at about 0.364, 0.727 and 0.909.
    const std::vector<float> ts = {0.f,   0.05f, 0.1f, 0.2f,  0.25f, 0.3f,  0.36f, 0.4f,  0.45f, 0.5f,
                                   0.55f, 0.6f,  0.7f, 0.75f, 0.8f,  0.85f, 0.9f,  0.95f, 0.99f, 1.f};
    // Relies on the enum values running from 0 to 21 without a gap; a new curve needs this limit
    // raised and a case in Ref.
    for (int v = 0; v <= 21; ++v) {
        const auto type = static_cast<EaseType>(v);
        const Easer curve = Ease::FromType(type);
        for (float t : ts) {
            EXPECT_NEAR(curve(t), Ref(type, t), 2e-6) << "type " << v << " at t=" << t;
        }
    }
}

struct Pinned {
    const char* name;
    Easer curve;
    float t;
    double expected;
};

TEST(EaseTest, PinnedValuesAtTheEndsAndTheMiddle) {
    const std::vector<Pinned> cases = {
        {"ExpoIn(0)", Ease::ExpoIn, 0.f, 0.0009765625},
        {"ExpoOut(1)", Ease::ExpoOut, 1.f, 0.9990234375},
        {"ExpoInOut(0)", Ease::ExpoInOut, 0.f, 0.00048828125},
        {"ExpoInOut(0.5)", Ease::ExpoInOut, 0.5f, 0.5},
        {"ExpoInOut(1)", Ease::ExpoInOut, 1.f, 0.99951171875},
        {"ElasticOut(1)", Ease::ElasticOut, 1.f, 1.00048828125},
        {"ElasticIn(0)", Ease::ElasticIn, 0.f, -0.00048828125},
        {"ElasticOut(0.5)", Ease::ElasticOut, 0.5f, 1.015625},
        {"BackIn(0.5)", Ease::BackIn, 0.5f, -0.0876975},
        {"BackOut(0.5)", Ease::BackOut, 0.5f, 1.0876975},
        {"MiniBackIn(0.5)", Ease::MiniBackIn, 0.5f, 0.0373025},
        {"MiniBackIn(0.275)", Ease::MiniBackIn, 0.275f, -0.0177},
        {"QuadInOut(0.5)", Ease::QuadInOut, 0.5f, 0.5},
        {"OstrelInOut(0.5)", Ease::OstrelInOut, 0.5f, 0.5},
        {"BackInOut(0.5)", Ease::BackInOut, 0.5f, 0.5},
        {"SineInOut(0.5)", Ease::SineInOut, 0.5f, 0.5},
        {"ElasticInOut(0.5)", Ease::ElasticInOut, 0.5f, 0.5},
        {"Bounce(0.5)", Ease::SornBoucingIn, 0.5f, 0.765625},
        {"Bounce(1.5/2.75)", Ease::SornBoucingIn, 0.54545456f, 0.75},
        {"Bounce(2.25/2.75)", Ease::SornBoucingIn, 0.8181818f, 0.9375},
        {"Bounce(2.625/2.75)", Ease::SornBoucingIn, 0.95454544f, 0.984375},
        {"Bounce(1)", Ease::SornBoucingIn, 1.f, 1.0},
        {"Bounce(0)", Ease::SornBoucingIn, 0.f, 0.0},
    };
    for (const auto& c : cases) {
        // The tolerance has to stay below the smallest residue pinned here, about 0.00049, or a
        // curve that ends cleanly on 0 or 1 would pass as well.
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-4) << c.name;
    }
}

TEST(EaseTest, CurvesWithoutResidueHitZeroAndOneExactly) {
    // The expo and elastic curves are left out because their residues of up to about 0.001 would
    // fail the 1e-6 limit; the bounce has its ends pinned above.
    const std::vector<std::pair<const char*, Easer>> curves = {
        {"Linear", Ease::Linear},           {"QuadIn", Ease::QuadIn},
        {"QuadOut", Ease::QuadOut},         {"QuadInOut", Ease::QuadInOut},
        {"OstrelIn", Ease::OstrelIn},       {"OstrelOut", Ease::OstrelOut},
        {"OstrelInOut", Ease::OstrelInOut}, {"BackIn", Ease::BackIn},
        {"BackOut", Ease::BackOut},         {"MiniBackIn", Ease::MiniBackIn},
        {"MiniBackOut", Ease::MiniBackOut}, {"BackInOut", Ease::BackInOut},
        {"SineIn", Ease::SineIn},           {"SineOut", Ease::SineOut},
        {"SineInOut", Ease::SineInOut},
    };
    for (const auto& [name, curve] : curves) {
        EXPECT_NEAR(curve(0.f), 0.f, 1e-6) << name;
        EXPECT_NEAR(curve(1.f), 1.f, 1e-6) << name;
    }
}

TEST(EaseTest, FromTypeMapsEachNameToItsTableMember) {
    // The numbers are written out so that reordering the enum fails here. 22, -1 and 1000 have no
    // curve and must fall back to Linear.
    const std::vector<std::pair<int, Easer>> table = {
        {0, Ease::Linear},        {1, Ease::QuadIn},         {2, Ease::QuadOut},      {3, Ease::QuadInOut},
        {4, Ease::OstrelIn},      {5, Ease::OstrelOut},      {6, Ease::OstrelInOut},  {7, Ease::BackIn},
        {8, Ease::BackOut},       {9, Ease::MiniBackIn},     {10, Ease::MiniBackOut}, {11, Ease::BackInOut},
        {12, Ease::ExpoIn},       {13, Ease::ExpoOut},       {14, Ease::ExpoInOut},   {15, Ease::SineIn},
        {16, Ease::SineOut},      {17, Ease::SineInOut},     {18, Ease::ElasticIn},   {19, Ease::ElasticOut},
        {20, Ease::ElasticInOut}, {21, Ease::SornBoucingIn}, {22, Ease::Linear},      {-1, Ease::Linear},
        {1000, Ease::Linear},
    };
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(Ease::FromType(static_cast<EaseType>(value)), expected) << "value " << value;
    }
}

}  // namespace
}  // namespace game
