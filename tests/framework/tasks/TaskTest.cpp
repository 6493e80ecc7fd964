/*
 * Runs tasks on a frame stepper and checks when their routines step, pause, stop and finish. A
 * Task takes a routine and, once started, runs it on a host object that belongs either to the
 * scene or to the whole app; its Finished event tells whether the end was manual. The probe
 * routines write down frame numbers and step counts, and the tests compare these with the frames
 * stepped so far. The routines refer to locals of the test, so those locals have to outlive every
 * frame in which the routine can still run.
 */
#include "game/framework/tasks/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "tests/support/FrameStepper.h"

namespace {

using game::LifeTime;
using game::Task;
using testing_support::FrameStepper;

// Records the frame of every step it runs; yields what the test asks for between steps.
struct Probe {
    std::vector<std::int64_t> frames;
    int steps = 0;
};

// Steps once per frame. After the last step it is still suspended at its co_yield, so it takes one
// more frame until the routine ends and Finished can be raised.
engine::Routine Count(Probe& p, engine::Time& time, int steps) {
    for (int i = 0; i < steps; ++i) {
        p.frames.push_back(time.frameCount());
        ++p.steps;
        co_yield nullptr;
    }
}

engine::Routine WaitThenStep(Probe& p, engine::Time& time, float seconds) {
    p.frames.push_back(time.frameCount());
    co_yield engine::WaitForSeconds{seconds};
    p.frames.push_back(time.frameCount());
}

struct Finish {
    int calls = 0;
    bool manual = false;
    Task* task = nullptr;
};

// Has to be called before the event it should see. The handler keeps a reference to f, so f must
// live as long as the task can raise Finished.
void Watch(Task& task, Finish& f) {
    task.Finished.Subscribe([&f](bool manual, Task& t) {
        ++f.calls;
        f.manual = manual;
        f.task = &t;
    });
}

int CountRoots(engine::Scene& scene, const std::string& name) {
    int n = 0;
    for (const auto& r : scene.roots()) {
        // A destroyed root can still be in the list, so only living ones are counted.
        n += r->name() == name && r->alive() ? 1 : 0;
    }
    return n;
}

class TaskTest : public ::testing::Test {
protected:
    FrameStepper stepper;
    // Refers into the stepper's engine and must therefore be declared after stepper, as members
    // are initialised in that order.
    engine::Time& time = stepper.engine().time();
};

TEST_F(TaskTest, FirstStepRunsTheFrameAfterStartEvenWhenStartedInsideAFrame) {
    stepper.Step();  // frame 1
    Probe outside;
    // This short form starts the task by itself. The longer form with false waits for Start, which
    // leaves time to subscribe to Finished.
    Task a(Count(outside, time, 1), 0.f);  // between frames 1 and 2
    stepper.Step();
    EXPECT_EQ(outside.frames, std::vector<std::int64_t>{2});

    // Started from a component's Update in frame N: first step in frame N+1.
    struct Starter : engine::Component {
        Probe* probe;
        engine::Time* t;
        std::unique_ptr<Task> task;
        std::int64_t startFrame = -1;
        void Update() override {
            if (!task) {
                startFrame = t->frameCount();
                task = std::make_unique<Task>(Count(*probe, *t, 1), 0.f);
            }
        }
    };
    Probe inside;
    auto* starter = engine::GameObject::Create("starter")->AddComponent<Starter>();
    starter->probe = &inside;
    starter->t = &time;
    stepper.Steps(3);
    ASSERT_EQ(inside.frames.size(), 1u);
    // The host must not run a task in the frame that started it, even if its own turn in that
    // frame is still to come.
    EXPECT_EQ(inside.frames[0], starter->startFrame + 1);
}

TEST_F(TaskTest, StartDelayCountsScaledTimeAfterTheFirstFrame) {
    time.setTimeScale(0.5f);
    Probe p;
    Task t(Count(p, time, 1), 2.f);
    // 2 s of game time at half speed take 4 s of frames, after the first frame's pause.
    stepper.Run(3.9, 0.1);
    // At most 1.95 s of game time have passed, short of the 2 s delay. The next 0.25 s of frames
    // bring it to a little over 2 s.
    EXPECT_EQ(p.steps, 0);
    stepper.Run(0.25, 0.1);
    EXPECT_EQ(p.steps, 1);
}

TEST_F(TaskTest, RoutineWaitsPassThroughUnchanged) {
    Probe p;
    Task t(WaitThenStep(p, time, 1.f), 0.f);
    stepper.Step();  // first step
    ASSERT_EQ(p.frames.size(), 1u);
    stepper.Run(0.9, 0.1);
    EXPECT_EQ(p.frames.size(), 1u);
    stepper.Run(0.15, 0.1);
    EXPECT_EQ(p.frames.size(), 2u);
}

TEST_F(TaskTest, StopDuringDelayNeverRunsTheRoutineAndFinishesManuallyWhenTheDelayEnds) {
    Probe p;
    Finish f;
    Task t(Count(p, time, 5), false, LifeTime::Scene, 1.f);
    Watch(t, f);
    t.Start();
    stepper.Steps(2);
    // Stop only marks the task. The delay under way isn't cut short, so Finished comes when it
    // ends, and the routine isn't entered even once.
    t.Stop();
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(f.calls, 0);  // nothing happens at once
    stepper.Run(1.0, 0.1);
    EXPECT_EQ(p.steps, 0);
    EXPECT_EQ(f.calls, 1);
    EXPECT_TRUE(f.manual);
    EXPECT_EQ(f.task, &t);
}

TEST_F(TaskTest, StopOnARunningTaskActsAtTheNextStep) {
    Probe p;
    Finish f;
    Task t(Count(p, time, 100), false, LifeTime::Scene, 0.f);
    Watch(t, f);
    t.Start();
    stepper.Steps(3);
    const int before = p.steps;
    t.Stop();
    EXPECT_EQ(f.calls, 0);
    stepper.Step();
    // The task looks at the stop mark before it resumes the routine, so no further step slips in.
    EXPECT_EQ(p.steps, before);
    EXPECT_EQ(f.calls, 1);
    EXPECT_TRUE(f.manual);
    stepper.Steps(3);
    EXPECT_EQ(f.calls, 1);
}

TEST_F(TaskTest, RoutineThatEndsFinishesOnceNotManualAndLaterOnCompleteRaisesNothing) {
    Probe p;
    Finish f;
    Task t(Count(p, time, 2), false, LifeTime::Scene, 0.f);
    Watch(t, f);
    t.Start();
    // Two frames run the steps and a third ends the routine; the remaining ones show that Finished
    // isn't raised again.
    stepper.Steps(5);
    EXPECT_EQ(p.steps, 2);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(f.calls, 1);
    EXPECT_FALSE(f.manual);
    t.OnComplete();
    EXPECT_EQ(f.calls, 1);
}

TEST_F(TaskTest, OnCompleteRaisesManualAtOnceAndTheRoutineGoesOn) {
    Probe p;
    Finish f;
    Task t(Count(p, time, 3), false, LifeTime::Scene, 0.f);
    Watch(t, f);
    t.Start();
    t.OnComplete();
    EXPECT_EQ(f.calls, 1);
    EXPECT_TRUE(f.manual);
    stepper.Steps(5);
    EXPECT_EQ(p.steps, 3);
    // Finished is raised once per task. OnComplete has used it up, so the natural end of the
    // routine stays silent.
    EXPECT_EQ(f.calls, 1);
}

TEST_F(TaskTest, PauseHoldsTheRoutineEvenWhenItsWaitEndedAndLosesNoStep) {
    Probe p;
    Task t(WaitThenStep(p, time, 0.5f), 0.f);
    stepper.Step();
    ASSERT_EQ(p.frames.size(), 1u);
    t.Pause();
    EXPECT_TRUE(t.Paused());
    // The wait under way (0.5 s) runs out first, then the pause holds.
    stepper.Run(2.0, 0.1);
    EXPECT_EQ(p.frames.size(), 1u);
    t.Unpause();
    stepper.Step();
    EXPECT_EQ(p.frames.size(), 2u);

    Probe q;
    Task c(Count(q, time, 4), 0.f);
    stepper.Steps(2);
    c.Pause();
    stepper.Steps(5);
    EXPECT_EQ(q.steps, 2);
    c.Unpause();
    stepper.Steps(5);
    EXPECT_EQ(q.steps, 4);
    // The steps fall in frames n and n+1. The pause covers the five frames n+2 to n+6, and the two
    // steps left follow in n+7 and n+8, so the pause shifts steps but drops none.
    EXPECT_EQ(q.frames,
              (std::vector<std::int64_t>{q.frames[0], q.frames[0] + 1, q.frames[0] + 7, q.frames[0] + 8}));
}

// With no routine the task acts as a plain timer: 0.4 s is short of the 0.5 s delay, 0.7 s is past
// it, and the end counts as not manual.
TEST_F(TaskTest, NullRoutineFinishesAfterTheDelay) {
    Finish f;
    Task t(nullptr, false, LifeTime::App, 0.5f);
    Watch(t, f);
    t.Start();
    stepper.Run(0.4, 0.1);
    EXPECT_EQ(f.calls, 0);
    stepper.Run(0.3, 0.1);
    EXPECT_EQ(f.calls, 1);
    EXPECT_FALSE(f.manual);
}

TEST_F(TaskTest, FiveArgumentFormHasItsNameBeforeTheFirstStep) {
    std::string seen;
    Task* self = nullptr;
    // A coroutine made from a lambda reads its captures through the lambda object, so the lambda
    // is kept in a named variable that outlives the task.
    auto routine = [&]() -> engine::Routine {
        seen = self->Name;
        co_return;
    };
    Task t(routine(), true, "named", LifeTime::Scene, 0.f);
    // Setting self after the task has started is early enough, because the first step waits for
    // the next frame.
    self = &t;
    EXPECT_EQ(t.Name, "named");
    stepper.Step();
    EXPECT_EQ(seen, "named");
}

TEST_F(TaskTest, SceneLoadOrphansSceneTasksSilentlyWhileAppTasksGoOnOnOneZombieHost) {
    auto& engine = stepper.engine();
    engine.RegisterScene("A", [](engine::Scene&) {});
    engine.RegisterScene("B", [](engine::Scene&) {});
    engine.LoadScene("A");

    Probe sceneProbe, appProbe;
    Finish sceneFinish, appFinish;
    Task sceneTask(Count(sceneProbe, time, 1000), false, LifeTime::Scene, 0.f);
    Task appTask(Count(appProbe, time, 1000), false, LifeTime::App, 0.f);
    Watch(sceneTask, sceneFinish);
    Watch(appTask, appFinish);
    sceneTask.Start();
    appTask.Start();
    stepper.Steps(3);
    EXPECT_EQ(CountRoots(engine.activeScene(), "TaskManager"), 1);

    engine.LoadScene("B");
    const int sceneSteps = sceneProbe.steps;
    const int appSteps = appProbe.steps;
    stepper.Steps(5);
    EXPECT_EQ(sceneProbe.steps, sceneSteps);
    // The scene's host went with the scene and took the routine along. Nobody is left to finish
    // the task, so Running stays true and waiting for Finished would never end.
    EXPECT_TRUE(sceneTask.Running());  // orphaned, not finished
    EXPECT_EQ(sceneFinish.calls, 0);
    EXPECT_EQ(appProbe.steps, appSteps + 5);

    // A new Scene task gets a fresh host in the new scene; the zombie host stays the one.
    Probe later;
    // The short form makes a Scene task, so it needs a host in the scene that is active now.
    Task next(Count(later, time, 1), 0.f);
    stepper.Step();
    EXPECT_EQ(later.steps, 1);
    EXPECT_EQ(CountRoots(engine.activeScene(), "TaskManager"), 1);
    EXPECT_EQ(CountRoots(engine.persistentScene(), "ZombieTaskManager"), 1);
    EXPECT_EQ(CountRoots(engine.activeScene(), "ZombieTaskManager"), 0);

    appTask.Stop();
    stepper.Step();
    EXPECT_EQ(appFinish.calls, 1);
    EXPECT_TRUE(appFinish.manual);
}

// The host is chosen when the task starts, not when it is made; otherwise this task would be tied
// to the unloaded scene A.
TEST_F(TaskTest, TaskMadeBeforeASceneLoadAndStartedAfterRunsOnTheNewHost) {
    auto& engine = stepper.engine();
    engine.RegisterScene("A", [](engine::Scene&) {});
    engine.RegisterScene("B", [](engine::Scene&) {});
    engine.LoadScene("A");
    Probe p;
    Task t(Count(p, time, 1), false, LifeTime::Scene, 0.f);
    engine.LoadScene("B");
    t.Start();
    stepper.Step();
    EXPECT_EQ(p.steps, 1);
}

TEST_F(TaskTest, NestedRoutineRunsToItsEndInsideTheTask) {
    Probe p;
    auto inner = [&]() -> engine::Routine {
        p.frames.push_back(time.frameCount());
        co_yield nullptr;
        p.frames.push_back(time.frameCount());
    };
    auto outer = [&]() -> engine::Routine {
        // Yielding a routine suspends the outer one until the inner has ended.
        co_yield inner();
        p.frames.push_back(time.frameCount());
    };
    Finish f;
    Task t(outer(), false, LifeTime::Scene, 0.f);
    Watch(t, f);
    t.Start();
    stepper.Steps(4);
    ASSERT_EQ(p.frames.size(), 3u);
    EXPECT_EQ(p.frames[1], p.frames[0] + 1);
    EXPECT_EQ(p.frames[2], p.frames[1]);  // the outer resumes in the frame the inner ended
    EXPECT_EQ(f.calls, 1);
}

TEST_F(TaskTest, ARoutineThatThrowsIsDroppedWithoutFinishedAndOthersGoOn) {
    std::vector<std::string> errors;
    stepper.engine().SetErrorHandler(
        [&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    auto bad = []() -> engine::Routine {
        co_yield nullptr;
        throw std::runtime_error("boom");
    };
    Probe p;
    Finish f;
    Task failing(bad(), false, LifeTime::Scene, 0.f);
    Watch(failing, f);
    failing.Start();
    Task good(Count(p, time, 5), 0.f);
    stepper.Steps(6);
    EXPECT_EQ(errors.size(), 1u);
    // A routine that fails doesn't count as finished: the error goes to the engine's handler once
    // and subscribers hear nothing.
    EXPECT_EQ(f.calls, 0);
    EXPECT_EQ(p.steps, 5);
}

// Holds a token while it runs, so a test sees when its frame is released.
engine::Routine Holding([[maybe_unused]] std::shared_ptr<int> token, Probe& p,
                        std::function<void()> atFirstStep) {
    ++p.steps;
    // The callback may destroy the task that owns this routine while the routine is running. Its
    // frame must then stay until the co_yield below, since a coroutine can't be destroyed before
    // it is suspended.
    if (atFirstStep) {
        atFirstStep();
    }
    co_yield nullptr;
    for (;;) {
        ++p.steps;
        co_yield nullptr;
    }
}

TEST_F(TaskTest, DestroyingTheTaskStopsAndReleasesItsRoutine) {
    struct Case {
        const char* name;
        bool byItsOwnRoutine;
        float delay;
        int stepsBefore;  // frames stepped before the task goes
        int steps;        // steps its routine ran in all
    };
    // In the first case three frames give three steps. In the second the five frames end within
    // the 1 s delay, so there are none. In the last the task goes during step one, and the later
    // frames add nothing.
    const Case cases[] = {
        {"while it runs", false, 0.f, 3, 3},
        {"during its start delay", false, 1.f, 5, 0},
        {"before it ever ran", false, 0.f, 0, 0},
        {"by its own routine, mid-step", true, 0.f, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        Finish f;
        auto token = std::make_shared<int>(0);
        std::unique_ptr<Task> t;
        std::function<void()> selfDestroy;
        if (c.byItsOwnRoutine) {
            selfDestroy = [&t] { t.reset(); };
        }
        t = std::make_unique<Task>(Holding(token, p, selfDestroy), false, LifeTime::Scene, c.delay);
        Watch(*t, f);
        t->Start();
        stepper.Steps(c.stepsBefore);
        // In the last case the routine has already emptied t, so this does nothing.
        t.reset();
        // The routine holds a copy of the token in its frame. A count of 1 leaves only the local
        // one, which proves that the frame was released.
        EXPECT_EQ(token.use_count(), 1) << "the routine's frame is still held";
        stepper.Steps(5);
        EXPECT_EQ(p.steps, c.steps);
        EXPECT_EQ(f.calls, 0);
    }
}

TEST_F(TaskTest, DestroyingTheTaskStopsARoutineNestedInItsRoutine) {
    Probe p;
    auto token = std::make_shared<int>(0);
    auto outer = [&]() -> engine::Routine {
        co_yield Holding(token, p, {});
        ++p.steps;  // never: the nested routine never ends
    };
    auto t = std::make_unique<Task>(outer(), 0.f);
    stepper.Steps(4);
    const int before = p.steps;
    // Two steps mean that the nested routine is past its first yield and inside its endless loop
    // when the task goes.
    ASSERT_GE(before, 2);
    t.reset();
    EXPECT_EQ(token.use_count(), 1) << "the nested routine's frame is still held";
    stepper.Steps(5);
    EXPECT_EQ(p.steps, before);
}

TEST_F(TaskTest, ADetachedTaskRunsOnAfterItsObjectGoes) {
    Probe p;
    {
        Task t(Count(p, time, 3), 0.f);
        // Without this the destructor at the end of the block would stop the routine before its
        // first step.
        t.Detach();
    }
    stepper.Steps(5);
    EXPECT_EQ(p.steps, 3);
}

TEST_F(TaskTest, AFinishedHandlerMayDestroyItsTask) {
    Probe p;
    auto t = std::make_unique<Task>(Count(p, time, 1), false, LifeTime::Scene, 0.f);
    int calls = 0;
    t->Finished.Subscribe([&](bool, Task&) {
        // Counted before the reset, because the reset destroys the task and with it the event that
        // is calling this handler.
        ++calls;
        t.reset();
    });
    t->Start();
    stepper.Steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t, nullptr);
}

}  // namespace
