/*
 * Checks in which frame a coroutine takes each of its steps and what ends it early. Tests start
 * routines on a component, step the engine and compare logs, frame numbers or tick counts. The
 * first step runs inside StartCoroutine, and each co_yield then hands control back until its wait
 * is over. The remaining tests cover nested routines, waits in scaled and real time, a routine
 * that throws, and stopping by id or by deactivating the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameStepper.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it is there to own the routines.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    testing_support::FrameStepper frames;
    // Created in the fixture's engine, so frames has to be declared before it.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

// The references are kept across the waits, so the log and the engine must outlive the routine.
Routine Counting(std::vector<std::string>& log, Engine& e) {
    log.push_back("start@" + std::to_string(e.time().frameCount()));
    co_yield nullptr;
    log.push_back("next@" + std::to_string(e.time().frameCount()));
    co_yield WaitForSeconds{1.f};
    log.push_back("second@" + std::to_string(e.time().frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerWait) {
    frames.Step();  // frame 1
    host->StartCoroutine(Counting(log, frames.engine()));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    frames.Step();
    EXPECT_EQ(log.back(), "next@2");
    // The one-second wait began in frame 2. After 59 more steps, in frame 61, it is still short;
    // the 60th step, frame 62, completes it.
    frames.Steps(59);  // 59/60 s: not yet
    EXPECT_EQ(log.size(), 2u);
    frames.Step();
    EXPECT_EQ(log.back(), "second@62");
    // A finished routine is removed from the engine's list.
    EXPECT_EQ(frames.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStartedInUpdateResumesNextFrame) {
    struct Starter : Component {
        std::vector<std::int64_t> frames;
        bool started = false;
        void Update() override {
            if (started) {
                return;
            }
            started = true;
            // The lambda captures nothing and takes the component as a parameter. Parameters are
            // stored in the coroutine, whereas captures would die with the lambda at the end of
            // this statement.
            StartCoroutine([](Starter& self) -> Routine {
                self.frames.push_back(Engine::Get().time().frameCount());
                co_yield nullptr;
                self.frames.push_back(Engine::Get().time().frameCount());
            }(*this));
        }
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    frames.Steps(3);
    // Started during the Update of frame 1, the routine must not take its second step in that same
    // frame.
    EXPECT_EQ(starter->frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RoutineTest, RealtimeWaitRunsAtTimeScaleZero) {
    frames.engine().time().setTimeScale(0.f);
    bool scaledDone = false;
    bool realDone = false;
    host->StartCoroutine([](bool& done) -> Routine {
        co_yield WaitForSeconds{0.5f};
        done = true;
    }(scaledDone));
    host->StartCoroutine([](bool& done) -> Routine {
        co_yield WaitForSecondsRealtime{0.5f};
        done = true;
    }(realDone));
    // Twice the wait in real time, but no scaled time passes at all, so only the realtime routine
    // finishes.
    frames.Run(1.0);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
}

TEST_F(RoutineTest, ConditionsEndOfFrameAndNesting) {
    bool flag = false;
    host->StartCoroutine([](std::vector<std::string>& log, bool& flag) -> Routine {
        co_yield WaitUntil{[&flag] { return flag; }};
        log.push_back("until");
        // Yielding another routine runs its first step at once and holds the outer one until the
        // inner one ends.
        co_yield [](std::vector<std::string>& log) -> Routine {
            log.push_back("inner1");
            co_yield nullptr;
            log.push_back("inner2");
        }(log);
        log.push_back("outer");
        co_yield WaitForEndOfFrame{};
        log.push_back("eof");
    }(log, flag));
    frames.Steps(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until", "inner1"}));
    frames.Step();
    // When the inner routine ends, the outer goes on in the same frame, and its end-of-frame wait
    // is over before Step returns.
    EXPECT_EQ(log, (std::vector<std::string>{"until", "inner1", "inner2", "outer", "eof"}));
}

TEST_F(RoutineTest, ThrowingRoutineIsReportedAndDroppedOthersGoOn) {
    std::vector<std::string> errors;
    frames.engine().SetErrorHandler(
        [&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    int ticks = 0;
    host->StartCoroutine(
        []() -> Routine {
            // Waiting first makes the throw happen while the engine resumes the routine, not
            // inside StartCoroutine.
            co_yield nullptr;
            throw std::runtime_error("bad step");
        }(),
        "bad");
    host->StartCoroutine([](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }(ticks));
    frames.Steps(5);
    EXPECT_EQ(errors, (std::vector<std::string>{"bad"}));
    // One tick at the start plus one in each of the 5 frames.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(frames.engine().routines().Count(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    host->StartCoroutine([](int& ticks) -> Routine {
        for (;;) {
            // Waits before counting, so a tick means a resumed frame and the start adds none.
            co_yield nullptr;
            ++ticks;
        }
    }(ticks));
    frames.Steps(2);
    host->gameObject()->SetActive(false);
    frames.Steps(2);
    EXPECT_EQ(ticks, 2);
    // The routine is dropped, not paused.
    EXPECT_EQ(frames.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByIdEndsBeforeTheNextStep) {
    int ticks = 0;
    RoutineId id = host->StartCoroutine([](int& ticks) -> Routine {
        for (;;) {
            co_yield nullptr;
            ++ticks;
        }
    }(ticks));
    frames.Step();
    // The loop has no exit of its own; stopping ends it at the co_yield where it is waiting, so
    // the three later frames add no tick.
    host->StopCoroutine(id);
    frames.Steps(3);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
