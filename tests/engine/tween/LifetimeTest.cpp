/*
 * Checks how long tweens live and which callbacks still run when they are killed, completed,
 * paused, restarted, or lose their target object or scene. Callbacks made with Note append their
 * text to the fixture's log, so comparing the log checks both which ones ran and in what order;
 * problems the engine reports are collected in errors. Destroying a target is expected to be
 * silent, with neither OnComplete nor OnKill, while an explicit Kill does run OnKill.
 */
#include <stdexcept>

#include "engine/routine/Routine.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

using Log = std::vector<std::string>;

TEST_F(TweenTest, DelayedCallFollowsScaledTimeUnlessUnscaled) {
    int scaled = 0;
    int unscaled = 0;
    Tweens::DelayedCall(1.f, [&] { ++scaled; });
    Tweens::DelayedCall(
        1.f, [&] { ++unscaled; }, true);
    // At scale 0 only the unscaled call advances. At 0.5 the next 1.95 s count as 0.975, just
    // short of 1, and another 0.1 s brings the scaled call to 1.025.
    frames.engine().time().setTimeScale(0.f);
    Run(2.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    frames.engine().time().setTimeScale(0.5f);
    Run(1.95);
    EXPECT_EQ(scaled, 0);
    Run(0.1);
    EXPECT_EQ(scaled, 1);
    Run(2.0);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnTheFrameItsTimeIsReached) {
    int fired = 0;
    Tweens::DelayedCall(1.f, [&] { ++fired; });
    // With 60 frames a second the call is due on frame 60 exactly, so rounding in the summed frame
    // times must not push it to frame 61.
    Step(59);
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, KillAndCompleteByIdAndTarget) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Tweens::LocalMoveX(a->transform(), 1.f, 1.f).SetId("side").OnKill(Note("side killed"));
    Tweens::LocalMoveY(a->transform(), 1.f, 1.f).SetId(42).OnComplete(Note("42 done"));
    // Moves b but carries a's transform as its id, so a search for that transform finds it
    // although its target is another object.
    Tweens::Scale(b->transform(), 2.f, 1.f).SetId(a->transform()).OnComplete(Note("b done"));
    Tweens::DelayedCall(a->transform(), 1.f, Note("delayed"));
    Run(0.5);
    // Kill and Complete return how many tweens matched.
    EXPECT_EQ(Tweens::Kill("side"), 1);
    EXPECT_EQ(log, Log{"side killed"});
    EXPECT_EQ(Tweens::Complete(42), 1);
    EXPECT_EQ(a->transform()->localPosition().y, 1.f);
    EXPECT_EQ(Tweens::Kill("side"), 0);
    // An object finds tweens with it as target and with it as id.
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Two are left: the scale on b, found by id, and the delayed call, found by target. Passing
    // true completes them first, which is why both log entries appear and b reaches its full
    // scale.
    EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
    EXPECT_EQ(log, (Log{"side killed", "42 done", "b done", "delayed"}));
    EXPECT_EQ(b->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    EXPECT_EQ(manager->ActiveCount(), 0);
}

TEST_F(TweenTest, PauseAndPlayByTargetAndIsTweeningWhilePaused) {
    GameObject* a = Make();
    Tween t = Tweens::LocalMoveX(a->transform(), 1.f, 1.f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_EQ(Tweens::Pause(a->transform()), 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.25f);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // The second argument narrows the question to tweens that are playing, which leaves out a
    // paused one.
    EXPECT_FALSE(Tweens::IsTweening(a->transform(), true));
    Tweens::Play(a->transform());
    // Only 0.25 s counted before the pause, so 0.76 s more just passes the full second.
    Run(0.76);
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompletedTweenKeptAliveCanRestart) {
    GameObject* a = Make();
    int completes = 0;
    Tween t =
        Tweens::LocalMoveX(a->transform(), 1.f, 0.25f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Run(0.3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Restart writes the start value at once, before another frame runs, and OnComplete will fire
    // again.
    t.Restart();
    EXPECT_EQ(a->transform()->localPosition().x, 0.f);
    Run(0.3);
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, DestroyingTheTargetCancelsItsTweensAndDelayedCallsSilently) {
    GameObject* g = Make();
    Transform* t = g->transform();
    int sets = 0;
    Tweens::To<float>(
        t, [] { return 0.f; }, [&](const float&) { ++sets; }, 1.f, 1.f)
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Tweens::DelayedCall(t, 0.5f, Note("delayed"));
    Tweens::LocalMoveX(t, 3.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnKill(Note("kill loop"));
    Sequence s = Tweens::NewSequence();
    // No target is set on this sequence; its only tween is on the doomed object. At destruction it
    // is about halfway through that tween, so its callback has not run yet.
    s.Append(Tweens::Scale(t, 2.f, 0.5f)).AppendCallback(Note("seq cb")).OnKill(Note("seq kill"));
    Run(0.25);
    const int setsBefore = sets;
    EXPECT_GT(setsBefore, 0);
    const TweenId id = t;  // the pointer dangles once the object is gone
    frames.engine().Destroy(g);
    Step();  // destroyed at the end of this frame; its tweens still ran in it
    // Cleared only now because OnUpdate legitimately logged until the object was gone.
    log.clear();
    const int setsAtDestroy = sets;
    Run(2.0);
    // The message is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(sets, setsAtDestroy);
    EXPECT_FALSE(Tweens::IsTweening(id));
    EXPECT_EQ(manager->ActiveCount(), 0);
    EXPECT_FALSE(s.IsActive());
    // Handles outlive everything safely.
    s.Kill(true);
    s.Complete();
    EXPECT_EQ(Tweens::Kill(id), 0);
}

TEST_F(TweenTest, TargetDestroyedInsideAFrameStopsTweensLaterInThatFrame) {
    GameObject* victim = Make("victim");
    GameObject* killer = Make("killer");
    // Both calls fall due in the same frame. This one is made first, so the victim is gone by the
    // time its own call would run.
    Tween kill = Tweens::DelayedCall(killer, 0.1f, [&] { frames.engine().DestroyImmediate(victim); });
    Tween moved = Tweens::DelayedCall(victim, 0.1f, Note("victim called"));
    Run(0.2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(moved.IsActive());
}

TEST_F(TweenTest, NestedTweenOfADestroyedObjectIsSkippedButTheSequenceGoesOn) {
    GameObject* keeper = Make("keeper");
    GameObject* gone = Make("gone");
    Sequence s = Tweens::NewSequence();
    // The explicit target ties the sequence to keeper, so losing gone costs it one nested tween
    // and that tween's OnComplete, not the rest.
    s.SetTarget(keeper->transform())
        .Append(Tweens::LocalMoveX(gone->transform(), 1.f, 0.5f).OnComplete(Note("gone done")))
        .Append(Tweens::LocalMoveX(keeper->transform(), 1.f, 0.5f))
        .OnComplete(Note("seq done"));
    Run(0.2);
    frames.engine().DestroyImmediate(gone);
    Run(1.0);
    EXPECT_EQ(log, Log{"seq done"});
    EXPECT_EQ(keeper->transform()->localPosition().x, 1.f);
}

TEST_F(TweenTest, FailingCallbackIsReportedAndTheTweenGoesOn) {
    GameObject* a = Make();
    int updates = 0;
    Tweens::LocalMoveX(a->transform(), 1.f, 0.25f).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    Run(0.3);
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
    // The callback throws on each update, and each throw must be reported once. A quarter second
    // is about 15 frames, hence the loose bound of 10.
    EXPECT_EQ(static_cast<int>(errors.size()), updates);
    EXPECT_GT(updates, 10);
}

TEST_F(TweenTest, MissingObjectGivesAnEmptyHandleAndAnError) {
    Tween t = Tweens::Move(nullptr, {1.f, 1.f, 1.f}, 1.f).SetEase(Ease::Linear).OnComplete(Note("never"));
    EXPECT_FALSE(t.valid());
    EXPECT_FALSE(t.IsActive());
    // One error comes from the missing object; the calls chained onto the empty handle add none.
    EXPECT_EQ(errors.size(), 1u);
    Run(1.5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    GameObject* a = Make();
    // Declared first so that the lambda can refer to it; the callback does not run until a later
    // frame, when the handle has been assigned.
    Tween self;
    self = Tweens::LocalMoveX(a->transform(), 1.f, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        if (a->transform()->localPosition().x >= 0.5f) {
            self.Kill();
        }
    });
    Tweens::DelayedCall(0.25f, [&] {
        // Made during the frame's tween step: it starts in the next frame.
        Tweens::LocalMoveY(a->transform(), 1.f, 0.5f).SetEase(Ease::Linear);
    });
    Run(0.25);
    EXPECT_EQ(a->transform()->localPosition().y, 0.f);
    Run(1.0);
    // The kill comes on the first frame at or past 0.5; one frame moves x by about 0.017, within
    // the tolerance.
    EXPECT_NEAR(a->transform()->localPosition().x, 0.5f, 0.02f);
    EXPECT_EQ(a->transform()->localPosition().y, 1.f);
}

TEST_F(TweenTest, RoutineWaitsForCompletion) {
    struct Waiter : Component {
        Routine Go(Tween t, bool* done) {
            // Suspends the routine until the tween is over. The flag is written through a pointer,
            // so it must outlive the routine.
            co_yield t.WaitForCompletion();
            *done = true;
        }
    };
    GameObject* a = Make();
    auto* w = a->AddComponent<Waiter>();
    bool done = false;
    Tween t = Tweens::Scale(a->transform(), 2.f, 0.5f);
    w->StartCoroutine(w->Go(t, &done));
    Run(0.45);
    EXPECT_FALSE(done);
    Run(0.1);
    // One more frame gives the routine time to resume after the tween ends.
    Step();
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TweensWithoutTargetSurviveSceneLoadsAndTargetsInTheOldSceneDie) {
    frames.engine().RegisterScene("next", [](Scene&) {});
    GameObject* a = Make();
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Belongs to an object of the scene being replaced, so of the two calls only the one without a
    // target is counted.
    Tweens::DelayedCall(a, 0.5f, [&] { ++calls; });
    frames.engine().LoadScene("next");
    Run(0.6);
    EXPECT_EQ(calls, 1);
}
