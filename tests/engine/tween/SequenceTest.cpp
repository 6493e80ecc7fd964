/*
 * Checks sequences: where tweens and callbacks land on the timeline, and how the whole plays,
 * loops, eases and ends. Tests build a sequence by chaining calls, move the manual clock, then
 * compare object values and the fixture's log, which Note fills in the order callbacks fire.
 * Building comes before the first clock move, because a started sequence takes no more tweens.
 */
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

using Log = std::vector<std::string>;

TEST_F(TweenTest, SequencePlaysAppendJoinInsertPrependAndCallbacksInTimelineOrder) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a->transform(), 1.f, 0.5f).OnStart(Note("a start")).OnComplete(Note("a end")))
        .Join(
            Tweens::LocalMoveY(b->transform(), 1.f, 0.25f).OnStart(Note("b start")).OnComplete(Note("b end")))
        .AppendCallback(Note("cb 0.5"))
        .AppendInterval(0.25f)
        .Append(Tweens::LocalMoveX(b->transform(), 2.f, 0.25f)
                    .OnStart(Note("b2 start"))
                    .OnComplete(Note("b2 end")))
        .InsertCallback(0.1f, Note("cb 0.1"))
        .Prepend(
            Tweens::Scale(a->transform(), 2.f, 0.5f).OnStart(Note("pre start")).OnComplete(Note("pre end")))
        .PrependCallback(Note("cb first"))
        .OnComplete(Note("seq end"));
    // Before the prepends the moves run 0 to 0.5 and 0 to 0.25, and after the interval 0.75 to
    // 1.0. The prepended 0.5 s scale shifts them all, and the callbacks too: 0.1 becomes 0.6, and
    // the end becomes 1.5.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.5);

    Run(0.45);
    EXPECT_EQ(log, (Log{"cb first", "pre start"}));
    EXPECT_EQ(a->transform()->localPosition().x, 0.f);  // not reached yet
    Run(0.1);
    Run(0.1);  // 0.65 in: the prepended scale is done, a and b run, the callback at 0.6 passed
    EXPECT_EQ(log, (Log{"cb first", "pre start", "pre end", "a start", "b start", "cb 0.1"}));
    Run(1.0);
    // "a end" and "cb 0.5" share the time 1.0 and fire in the order they were added.
    EXPECT_EQ(log, (Log{"cb first", "pre start", "pre end", "a start", "b start", "cb 0.1", "b end", "a end",
                        "cb 0.5", "b2 start", "b2 end", "seq end"}));
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{2.f, 1.f, 0.f}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceInOneBigStepStillRunsEverythingInOrder) {
    GameObject* a = Make();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(a->transform(), 1.02f, 0.12f))
        .Append(Tweens::Scale(a->transform(), 0.99f, 0.09f))
        .Append(Tweens::Scale(a->transform(), 1.f, 0.06f).OnComplete(Note("last")));
    // The three scales last 0.27 s together, so one step passes them all; the last must be applied
    // last to leave exactly 1.
    frames.Step(0.3);
    EXPECT_EQ(a->transform()->localScale(), (Vector3{1.f, 1.f, 1.f}));
    EXPECT_EQ(log, Log{"last"});
    EXPECT_TRUE(s.IsComplete());
}

// The flash of the fast-forward picture: two colour legs played forward and then backward.
TEST_F(TweenTest, YoyoSequenceComesBackToTheStart) {
    Color c{0.2f, 0.4f, 0.6f, 0.f};
    GameObject* owner = Make();
    // Both lambdas hold c by reference, so c has to outlive the sequence.
    auto get = [&] { return c; };
    auto set = [&](const Color& v) { c = v; };
    Sequence s = Tweens::NewSequence();
    s.SetId("fastforward")
        .Append(Tweens::To<Color>(owner, get, set, Color(1.f, 1.f, 1.f, 0.8f), 0.5f))
        .Append(Tweens::To<Color>(owner, get, set, Color(1.f, 1.f, 1.f, 0.f), 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete(Note("leg"));
    Run(0.5);
    EXPECT_EQ(c, Color(1.f, 1.f, 1.f, 0.8f));
    Run(0.5);
    EXPECT_EQ(c, Color(1.f, 1.f, 1.f, 0.f));
    Run(0.5);
    // On the way back the second tween returns to its own start. It was built while c still held
    // the first colour, so this start was read when the tween began, not when it was made.
    EXPECT_EQ(c, Color(1.f, 1.f, 1.f, 0.8f));
    // The extra 0.05 s makes sure the end at 2 s is passed.
    Run(0.55);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.f));
    EXPECT_EQ(log, (Log{"leg", "leg"}));
    EXPECT_FALSE(Tweens::IsTweening("fastforward"));
}

TEST_F(TweenTest, RestartingSequenceRewindsItsTweensAndRaisesCallbacksEachLoop) {
    GameObject* a = Make();
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Note("start"))
        .Append(Tweens::LocalMoveX(a->transform(), 1.f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(a->transform(), 3.f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(3);
    // Lands on the loop boundary, where both moves are rewound: x is 0 again, not 3.
    Run(0.5);
    EXPECT_EQ(a->transform()->localPosition().x, 0.f);  // the start of the second loop
    // Half of the first 0.25 s move, so half of the way to 1.
    frames.Steps(1, 0.125);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.5f);
    Run(1.0);
    EXPECT_EQ(a->transform()->localPosition().x, 3.f);
    EXPECT_EQ(log, (Log{"start", "end", "start", "end", "start", "end"}));
}

// The spin of a rotating brick: an empty sequence that loops forever and turns the brick each update.
TEST_F(TweenTest, EmptyEndlessSequenceUpdatesEveryFrame) {
    GameObject* brick = Make();
    Transform* t = brick->transform();
    Sequence spin = Tweens::NewSequence();
    // With nothing appended the timeline has no length, yet the endless loop keeps it alive and
    // OnUpdate runs once a frame: ten frames turn -30 degrees.
    spin.SetId("7_rot").SetTarget(t).SetLoops(-1).OnUpdate([t] { t->Rotate(-3.f); });
    Step(10);
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, -30.f);
    Tweens::Pause("7_rot");
    Step(5);
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, -30.f);
    Tweens::Play("7_rot");
    Step(5);
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, -45.f);
}

TEST_F(TweenTest, SequenceEaseShapesTheWholeTimeline) {
    GameObject* a = Make();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(a->transform(), 1.f, 1.f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    // The outer ease bends time for the whole: at 0.5 s the timeline stands at 0.25, and the
    // linear inner move gives x = 0.25.
    frames.Steps(2, 0.25);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.25f);
}

TEST_F(TweenTest, NestingIsRefusedOnceStartedOrTwice) {
    GameObject* a = Make();
    Tween t = Tweens::LocalMoveX(a->transform(), 1.f, 1.f);
    Sequence s1 = Tweens::NewSequence();
    Sequence s2 = Tweens::NewSequence();
    s1.Append(t);
    // t already belongs to s1, so this is refused with one error and s2 stays empty.
    s2.Append(t);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_DOUBLE_EQ(s2.Duration(), 0.0);
    Run(0.5);
    Tween late = Tweens::LocalMoveY(a->transform(), 1.f, 1.f);
    s1.Append(late);  // s1 has started: nothing changes
    EXPECT_DOUBLE_EQ(s1.Duration(), 1.0);
    // Nested tweens are steered by their sequence.
    t.Kill();
    // A kill through the nested handle is ignored, and t still reaches its end with s1.
    EXPECT_TRUE(t.IsActive());
    Run(0.6);
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
}
