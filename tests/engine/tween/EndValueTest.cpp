/*
 * Checks the values tweens write: the path an ease gives them, when the first step counts, and
 * that they stop on the exact end value. The central test runs each entry of kKinds with a range
 * of eases on a fresh UI object, while the others look at custom getters and setters, the ease
 * curves themselves, rotation and odd durations. Time moves only when a test calls Run, Step or
 * the fixture's frames object, so a tween changes nothing between its creation and the next such
 * call.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/RectTransform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// One kind of tween: how to start it on a fresh object and how to read back what it should end on.
struct Kind {
    const char* name;
    // Leaves ease and callbacks unset, because the test chains them onto the returned tween.
    std::function<Tween(GameObject*, float duration)> start;
    // Compares with == on purpose, as a tolerance would hide a last step that is computed instead
    // of set. It also covers the components the tween must leave alone.
    std::function<bool(GameObject*)> atEnd;
};

// The cast is unchecked, so pass only objects whose transform really is a RectTransform, such as
// those from MakeUI.
RectTransform* RectOf(GameObject* g) {
    return static_cast<RectTransform*>(g->transform());
}

// Awkward numbers on purpose: start + (end - start) * 1 is not always end in floating point.
const Kind kKinds[] = {
    {"Move",
     [](GameObject* g, float d) {
         return Tweens::Move(g->transform(), {0.3f, -7.7f, 0.1f}, d);
     },
     [](GameObject* g) {
         return g->transform()->position() == Vector3{0.3f, -7.7f, 0.1f};
     }},
    {"MoveX", [](GameObject* g, float d) { return Tweens::MoveX(g->transform(), 0.7f, d); },
     [](GameObject* g) {
         // The y of 0.2 is the start position set by the test; a single-axis tween has to preserve
         // it. The other one-axis entries work the same way.
         return g->transform()->position() == Vector3{0.7f, 0.2f, 0.f};
     }},
    {"MoveY", [](GameObject* g, float d) { return Tweens::MoveY(g->transform(), -1.3f, d); },
     [](GameObject* g) {
         return g->transform()->position() == Vector3{0.1f, -1.3f, 0.f};
     }},
    {"LocalMove",
     [](GameObject* g, float d) {
         return Tweens::LocalMove(g->transform(), {5.1f, 0.3f, 99.f}, d);
     },
     [](GameObject* g) {
         return g->transform()->localPosition() == Vector3{5.1f, 0.3f, 99.f};
     }},
    {"LocalMoveX", [](GameObject* g, float d) { return Tweens::LocalMoveX(g->transform(), 0.3f, d); },
     [](GameObject* g) {
         return g->transform()->localPosition() == Vector3{0.3f, 0.2f, 0.f};
     }},
    {"LocalMoveY", [](GameObject* g, float d) { return Tweens::LocalMoveY(g->transform(), 0.3f, d); },
     [](GameObject* g) {
         return g->transform()->localPosition() == Vector3{0.1f, 0.3f, 0.f};
     }},
    {"Scale",
     [](GameObject* g, float d) {
         return Tweens::Scale(g->transform(), {1.02f, 0.97f, 1.f}, d);
     },
     [](GameObject* g) {
         return g->transform()->localScale() == Vector3{1.02f, 0.97f, 1.f};
     }},
    {"ScaleUniform", [](GameObject* g, float d) { return Tweens::Scale(g->transform(), 0.7f, d); },
     [](GameObject* g) {
         return g->transform()->localScale() == Vector3{0.7f, 0.7f, 0.7f};
     }},
    {"ScaleX", [](GameObject* g, float d) { return Tweens::ScaleX(g->transform(), 0.3f, d); },
     [](GameObject* g) {
         return g->transform()->localScale() == Vector3{0.3f, 1.f, 1.f};
     }},
    {"ScaleY", [](GameObject* g, float d) { return Tweens::ScaleY(g->transform(), 1.15f, d); },
     [](GameObject* g) {
         return g->transform()->localScale() == Vector3{1.f, 1.15f, 1.f};
     }},
    {"RotateFast", [](GameObject* g, float d) { return Tweens::Rotate(g->transform(), 350.3f, d); },
     [](GameObject* g) { return g->transform()->eulerAngles().z == 350.3f; }},
    {"LocalRotateBeyond360",
     [](GameObject* g, float d) {
         // In this mode the angle is not reduced to one turn: 720.1 must read back as 720.1, not
         // 0.1.
         return Tweens::LocalRotate(g->transform(), 720.1f, d, RotateMode::FastBeyond360);
     },
     [](GameObject* g) { return g->transform()->localEulerAngles().z == 720.1f; }},
    {"AnchorPos",
     [](GameObject* g, float d) {
         return Tweens::AnchorPos(RectOf(g), {-1000.f, 0.3f}, d);
     },
     [](GameObject* g) {
         return RectOf(g)->anchoredPosition() == Vector2{-1000.f, 0.3f};
     }},
    {"AnchorPosX", [](GameObject* g, float d) { return Tweens::AnchorPosX(RectOf(g), 0.3f, d); },
     [](GameObject* g) {
         return RectOf(g)->anchoredPosition() == Vector2{0.3f, 0.2f};
     }},
    {"AnchorPosY", [](GameObject* g, float d) { return Tweens::AnchorPosY(RectOf(g), -2.f, d); },
     [](GameObject* g) {
         return RectOf(g)->anchoredPosition() == Vector2{0.1f, -2.f};
     }},
    {"SizeDelta",
     [](GameObject* g, float d) {
         return Tweens::SizeDelta(RectOf(g), {648.f, 0.3f}, d);
     },
     [](GameObject* g) {
         return RectOf(g)->sizeDelta() == Vector2{648.f, 0.3f};
     }},
};

// Start values for the custom tweens, whose lambdas hold references to them, so the object has to
// outlive those tweens.
struct Values {
    float f = 0.1f;
    int i = 3;
    Color c{0.1f, 0.2f, 0.3f, 0.4f};
};

}  // namespace

// Every kind with every ease, over a duration that is not a whole number of frames, lands exactly on
// its end value and completes once.
TEST_F(TweenTest, EveryKindAndEaseEndsExactlyOnTarget) {
    for (const Kind& kind : kKinds) {
        // Walks the numeric values from 0 to InOutBounce; an ease placed after InOutBounce in the
        // enum would not be covered.
        for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
            const Ease ease = static_cast<Ease>(e);
            SCOPED_TRACE(std::string(kind.name) + " " + EaseName(ease));
            GameObject* g = MakeUI();
            auto* rect = RectOf(g);
            rect->setAnchoredPosition({0.1f, 0.2f});
            g->transform()->setLocalPosition({0.1f, 0.2f, 0.f});
            // Starting at 10 makes RotateFast end on 350.3 after a real turn, and it must read
            // back that number, not an equivalent angle such as -9.7.
            g->transform()->setLocalEulerAngles({0.f, 0.f, 10.f});
            int completes = 0;
            Tween t = kind.start(g, 0.37f).SetEase(ease).OnComplete([&] { ++completes; });
            // At 60 frames a second, 0.37 s is 22.2 frames. The first run stops at frame 18 with
            // the tween alive, and the second reaches frame 24, past the end in frame 23.
            Run(0.3);
            EXPECT_TRUE(t.IsActive());
            Run(0.1);
            EXPECT_TRUE(kind.atEnd(g));
            EXPECT_EQ(completes, 1);
            EXPECT_FALSE(t.IsActive());
            // Further frames show that nothing writes the value or calls OnComplete again after
            // the end.
            Step(3);
            EXPECT_TRUE(kind.atEnd(g));
            EXPECT_EQ(completes, 1);
            frames.engine().DestroyImmediate(g);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, CustomValuesEndExactly) {
    Values v;
    GameObject* owner = Make();
    Tweens::To<float>(
        owner->transform(), [&] { return v.f; }, [&](const float& x) { v.f = x; }, 0.3f, 0.5f)
        .SetEase(Ease::OutElastic);
    Tweens::To<int>(
        owner->transform(), [&] { return v.i; }, [&](const int& x) { v.i = x; }, 120, 0.5f)
        .SetEase(Ease::InOutBack);
    Tweens::To<Color>(
        owner->transform(), [&] { return v.c; }, [&](const Color& x) { v.c = x; }, Color(1.f, 1.f, 1.f, 0.8f),
        0.5f);
    // Half the duration puts InOutBack at its midpoint, about 61 between 3 and 120. Nearer the
    // ends this ease leaves the range, and the two bounds would not hold.
    Run(0.25);
    EXPECT_GT(v.i, 3);
    EXPECT_LT(v.i, 120);
    Run(0.3);
    EXPECT_EQ(v.f, 0.3f);
    EXPECT_EQ(v.i, 120);
    EXPECT_EQ(v.c, Color(1.f, 1.f, 1.f, 0.8f));
}

TEST_F(TweenTest, EasesMeetTheirEndsAndMiddles) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
        // Near the ends every curve is continuous with them.
        EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.f, 0.01f);
        EXPECT_NEAR(EvaluateEase(ease, 1.f - 1e-6f), 1.f, 0.01f);
        // rfind with position 0 is a prefix test. InOut curves are two mirrored halves, so they
        // cross 0.5 in the middle.
        if (std::string(EaseName(ease)).rfind("InOut", 0) == 0) {
            EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutSine, 0.25f), 0.5f * (1.f - std::cos(3.14159265f * 0.25f)));
    // Progress 0.5 lies in the second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
    // OutBack passes the target by about 10 % near 58 % of the way.
    float peak = 0.f;
    float at = 0.f;
    for (int i = 1; i < 1000; ++i) {
        const float v = EvaluateEase(Ease::OutBack, i / 1000.f);
        if (v > peak) {
            peak = v;
            at = i / 1000.f;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(at, 0.58f, 0.02f);
    // The Back eases first pull away from the target, so a value below 0 is right here.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.f);
}

TEST_F(TweenTest, LinearMoveTakesEvenStepsAndSkipsTheFrameThatMadeIt) {
    GameObject* g = Make();
    Tweens::LocalMoveX(g->transform(), 1.f, 1.f).SetEase(Ease::Linear);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        frames.Step(0.25);
        xs.push_back(g->transform()->localPosition().x);
    }
    // Exact comparison works because multiples of 0.25 have no rounding error in binary. The fifth
    // frame shows the value resting at the end.
    EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 1.f}));

    // Made inside a frame's Update: that frame's time does not count.
    struct Starter : Component {
        void Update() override {
            // Update runs each frame; without the flag a new tween would be started every time.
            if (!done) {
                done = true;
                Tweens::LocalMoveY(transform(), 1.f, 1.f).SetEase(Ease::Linear);
            }
        }
        bool done = false;
    };
    GameObject* h = Make("h");
    h->AddComponent<Starter>();
    frames.Step(0.25);
    EXPECT_EQ(h->transform()->localPosition().y, 0.f);
    frames.Step(0.25);
    EXPECT_EQ(h->transform()->localPosition().y, 0.25f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSettable) {
    GameObject* g = Make();
    Tweens::LocalMoveX(g->transform(), 1.f, 1.f);
    frames.Steps(2, 0.25);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, whereas Linear gives 0.5 below. The default
    // has to be changed before the second tween is made.
    EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0.75f);
    manager->setDefaultEase(Ease::Linear);
    Tweens::LocalMoveY(g->transform(), 1.f, 1.f);
    frames.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 0.5f);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndEndsOnTheGivenAngle) {
    GameObject* g = Make();
    g->transform()->setLocalEulerAngles({0.f, 0.f, 350.f});
    Tweens::LocalRotate(g->transform(), 10.f, 1.f).SetEase(Ease::Linear);
    frames.Steps(2, 0.25);
    // From 350 to 10 the short way is +20, so halfway is 360, not wrapped to 0. The end then reads
    // 10 rather than 370.
    EXPECT_NEAR(g->transform()->localEulerAngles().z, 360.f, 1e-3f);
    frames.Steps(2, 0.25);
    EXPECT_EQ(g->transform()->localEulerAngles().z, 10.f);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtTheFirstStep) {
    GameObject* g = Make();
    int completes = 0;
    Tweens::LocalMove(g->transform(), {1.f, 2.f, 3.f}, 0.f).OnComplete([&] { ++completes; });
    // Even with no duration, creating the tween writes nothing; the value changes in the next
    // step.
    EXPECT_EQ(g->transform()->localPosition(), Vector3{});
    Step();
    EXPECT_EQ(g->transform()->localPosition(), (Vector3{1.f, 2.f, 3.f}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, AFrameLongerThanTheTweenEndsItAtOnce) {
    GameObject* g = Make();
    Tweens::LocalMoveX(g->transform(), 0.3f, 0.1f).SetEase(Ease::OutBack);
    // The frame covers 2.5 times the duration. Progress has to stop at 1, or OutBack would be
    // evaluated beyond its end.
    frames.Step(0.25);
    EXPECT_EQ(g->transform()->localPosition().x, 0.3f);
}
