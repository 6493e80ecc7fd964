/*
 * Checks how a single tween loops, waits, starts from a given value and follows the time scale.
 * The tests make objects through the fixture, start a tween and move the manual clock with Run,
 * Step or frames, then read the transform back. A tween advances as frames pass, so the order of
 * clock moves and checks matters. Sums of frame lengths may round, so several checks stop 0.05 s
 * before or after a boundary.
 */
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {
float X(GameObject* g) {
    return g->transform()->localPosition().x;
}
}  // namespace

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // From 0.1 to 0.3: restart ends on the end, an even yoyo back on the start, incremental beyond.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.3f},
        {LoopType::Yoyo, 2, 0.1f},
        {LoopType::Yoyo, 3, 0.3f},
        {LoopType::Incremental, 3, 0.1f + 0.2f * 3.f},
    };
    for (const Case& c : cases) {
        // Names the failing case in one number; it stays unique while loops is below 10.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        GameObject* g = Make();
        g->transform()->setLocalPosition({0.1f, 0.f, 0.f});
        int steps = 0;
        int completes = 0;
        Tween t = Tweens::LocalMoveX(g->transform(), 0.3f, 0.25f)
                      .SetEase(Ease::InOutCubic)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        // Stops 0.05 s short of the end: with 3 loops that is 0.70 of 0.75 s, so two steps are
        // counted and the third still runs.
        Run(0.25 * c.loops - 0.05);
        EXPECT_EQ(steps, c.loops - 1);
        EXPECT_EQ(completes, 0);
        Run(0.1);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(X(g), c.end);
        // The incremental end is a rounded float sum; the other types must land on the given start
        // or end value bit for bit.
        if (c.type != LoopType::Incremental) {
            EXPECT_EQ(X(g), c.end);
        }
        EXPECT_EQ(t.CompletedLoops(), c.loops);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsAndRestartJumpsBack) {
    GameObject* g = Make();
    Tweens::LocalMoveX(g->transform(), 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    frames.Steps(4, 0.25);  // end of the forward leg
    EXPECT_EQ(X(g), 1.f);
    // 0.75 squared is 0.5625; an ease restarted for the way back would give 1 - 0.0625 = 0.9375
    // instead.
    frames.Step(0.25);  // mirrored in time: InQuad(0.75)
    EXPECT_FLOAT_EQ(X(g), 0.5625f);

    GameObject* h = Make();
    Tweens::LocalMoveX(h->transform(), 1.f, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    // 1.25 s in, the second loop has run a quarter of its way from 0 again.
    frames.Steps(5, 0.25);
    EXPECT_FLOAT_EQ(X(h), 0.25f);
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCountsLoops) {
    GameObject* g = Make();
    int steps = 0;
    Tween t = Tweens::LocalMoveX(g->transform(), 15.f, 1.f, true)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; });
    bool whole = true;
    float lo = 1e9f, hi = -1e9f;
    // 630 frames are ten and a half legs, so the eleventh, a forward one, is caught halfway at
    // 7.5, which snaps to 7 or 8.
    for (int i = 0; i < 60 * 10 + 30; ++i) {
        Step();
        const float x = X(g);
        whole = whole && x == std::round(x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(whole);  // snapped to whole units on the way
    EXPECT_EQ(lo, 0.f);
    EXPECT_EQ(hi, 15.f);
    EXPECT_NEAR(X(g), 7.5f, 0.51f);
    // Completing an endless tween means nothing; killing it does.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayRelativeAndFrom) {
    GameObject* g = Make();
    g->transform()->setLocalPosition({2.f, 0.f, 0.f});
    int starts = 0;
    // Relative adds 3 to the start value, so the end is known once the start is read: 4 + 3 = 7
    // below, not 2 + 3.
    Tweens::LocalMoveX(g->transform(), 3.f, 0.5f).SetRelative().SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.45);
    EXPECT_EQ(X(g), 2.f);
    EXPECT_EQ(starts, 0);
    // Moved by someone else during the delay: the start is read when the tween starts.
    g->transform()->setLocalPosition({4.f, 0.f, 0.f});
    Run(0.1);
    EXPECT_EQ(starts, 1);
    Run(0.5);
    EXPECT_EQ(X(g), 7.f);

    GameObject* h = Make();
    h->transform()->setLocalScale({1.f, 1.f, 1.f});
    Tweens::Scale(h->transform(), 0.f, 0.25f).From();
    EXPECT_EQ(h->transform()->localScale(), Vector3{});  // jumps to the from value at once
    Run(0.3);
    EXPECT_EQ(h->transform()->localScale(), (Vector3{1.f, 1.f, 1.f}));

    GameObject* k = Make();
    k->transform()->setLocalPosition({1.f, 0.f, 0.f});
    // A relative from value is an offset to the current one: it starts at 1 - 1 = 0 and runs back
    // to 1.
    Tweens::LocalMoveX(k->transform(), -1.f, 0.25f).From(true);
    EXPECT_EQ(X(k), 0.f);
    Run(0.3);
    EXPECT_EQ(X(k), 1.f);
}

TEST_F(TweenTest, TimeScaleFreezesScaledTweensButNotUnscaledOnes) {
    GameObject* g = Make();
    Tweens::LocalMoveX(g->transform(), 1.f, 1.f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(g->transform(), 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    frames.engine().time().setTimeScale(0.f);
    Run(0.5);
    EXPECT_EQ(g->transform()->localPosition().x, 0.f);
    EXPECT_NEAR(g->transform()->localPosition().y, 0.5f, 1e-5f);
    frames.engine().time().setTimeScale(3.f);
    // At scale 3 these two steps give x 1.5 s, more than its whole length, while y gets 0.5 s on
    // top of the 0.5 s it had while x was frozen.
    frames.Steps(2, 0.25);
    EXPECT_NEAR(g->transform()->localPosition().x, 1.f, 1e-6f);
    EXPECT_EQ(g->transform()->localPosition().y, 1.f);
}
