/*
 * Checks that exceptions from routines and callbacks are contained: each one goes to the log and
 * to the bound crash reporter, and the engine carries on. Tests create components that throw next
 * to ones that only count, step a fixed number of frames, and compare counters, records and log
 * lines. Log and crash binding are global, so the fixture sets them up before each test and undoes
 * them afterwards.
 */
#include "game/framework/log/EngineErrorReporter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/tasks/Task.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

using game::LogManager;

class RecordingReporter : public game::ICrashReportHelper {
public:
    void Init() override {}
    void SetKeyValue(const std::string&, const std::string&, game::OperatingSystemFilter) override {}
    void SetUserIdentifier(const std::string&, game::OperatingSystemFilter) override {}
    void Log(const std::string&, game::OperatingSystemFilter) override {}
    void SendCustomEvent(const std::string&, const game::CrashAttributes&) override {}
    void RecordCustomException(const std::string& name, const std::string& reason,
                               const std::string& stackTrace) override {
        // Only exceptions are kept, in call order, as name, reason and stack trace; the other
        // calls are ignored.
        records.emplace_back(name, reason, stackTrace);
    }
    std::vector<std::tuple<std::string, std::string, std::string>> records;
};

struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

struct FailingUpdate : engine::Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("update failed");
    }
};

struct RoutineOwner : engine::Component {
    int steps = 0;
    bool fail = false;
    engine::Routine Run() {
        for (;;) {
            ++steps;
            // The counter goes up before the throw, so a routine that is dropped here stays at
            // exactly 3 steps.
            if (fail && steps == 3) {
                throw std::runtime_error("boom");
            }
            co_yield nullptr;
        }
    }
    void Start() override { StartCoroutine(Run(), "owner-routine"); }
};

class EngineErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closes a log that an earlier test may have left open, before the folder is changed to
        // this test's own.
        LogManager::Shutdown();
        LogManager::SetDataFolder(dir.path());
        // The callback returns a pointer to a fixture member, which is why TearDown must unbind it
        // before the fixture is destroyed.
        game::CrashReports::Bind([this] { return &reporter; });
        game::EngineErrorReporter::Install(stepper.engine());
    }
    void TearDown() override {
        game::CrashReports::Bind({});
        LogManager::Shutdown();
    }

    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
    RecordingReporter reporter;
    testing_support::FrameStepper stepper;
};

TEST_F(EngineErrorReporterTest, AThrowingRoutineIsLoggedAndDroppedWhileEverythingElseGoesOn) {
    auto* bad = engine::GameObject::Create("bad")->AddComponent<RoutineOwner>();
    bad->fail = true;
    auto* good = engine::GameObject::Create("good")->AddComponent<RoutineOwner>();
    auto* counter = engine::GameObject::Create("counter")->AddComponent<Counter>();
    int taskSteps = 0;
    // The routine uses the captures through this lambda object, not through copies of its own. The
    // lambda must therefore outlive the task, so it is a named local declared before it and not a
    // temporary.
    auto count = [&]() -> engine::Routine {
        for (;;) {
            ++taskSteps;
            co_yield nullptr;
        }
    };
    game::Task task(count(), 0.f);

    stepper.Steps(10);
    EXPECT_EQ(bad->steps, 3);  // dropped at its failing step
    EXPECT_GE(good->steps, 10);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_EQ(taskSteps, 10);
    EXPECT_TRUE(task.Running());

    ASSERT_EQ(reporter.records.size(), 1u);
    // The reason is the name given to StartCoroutine, and the exception's message fills the stack
    // trace field.
    EXPECT_EQ(reporter.records[0],
              std::make_tuple(std::string("Engine"), std::string("owner-routine"), std::string("boom")));
    // Lines may still be buffered, so they are flushed before the file is read.
    LogManager::Flush();
    const auto lines = log_test::ReadLines(dir / "VellTools.log");
    ASSERT_FALSE(lines.empty());
    const auto last = log_test::Split(lines.back());
    EXPECT_EQ(last.level, "Exception");
    EXPECT_EQ(last.text, "[ Critical ] Engine > owner-routine failed: boom");
}

TEST_F(EngineErrorReporterTest, AFailingCallbackIsReportedEveryTimeAndTheComponentKeepsItsUpdates) {
    auto* failing = engine::GameObject::Create("flaky")->AddComponent<FailingUpdate>();
    auto* counter = engine::GameObject::Create("counter")->AddComponent<Counter>();
    stepper.Steps(4);
    EXPECT_EQ(failing->updates, 4);
    EXPECT_EQ(counter->updates, 4);
    // A throwing Update is not dropped as a routine is: four frames give four calls and four
    // reports.
    ASSERT_EQ(reporter.records.size(), 4u);
    EXPECT_EQ(std::get<1>(reporter.records[0]), "Update on flaky");
    EXPECT_EQ(std::get<2>(reporter.records[0]), "update failed");
}

TEST_F(EngineErrorReporterTest, WithoutABoundReporterErrorsAreStillLogged) {
    // Undoes the binding made in SetUp, so errors have only the log to go to.
    game::CrashReports::Bind({});
    engine::GameObject::Create("flaky")->AddComponent<FailingUpdate>();
    stepper.Steps(2);
    LogManager::Flush();
    std::vector<std::string> texts;
    for (const auto& line : log_test::ReadLines(dir / "VellTools.log")) {
        texts.push_back(log_test::Split(line).text);
    }
    EXPECT_EQ(
        std::count(texts.begin(), texts.end(), "[ Critical ] Engine > Update on flaky failed: update failed"),
        2);
    // The missing binding itself is an error, said once.
    EXPECT_EQ(std::count_if(
                  texts.begin(), texts.end(),
                  [](const std::string& t) { return t.find("CrashReports::Bind is not bound") != t.npos; }),
              1);
    EXPECT_TRUE(reporter.records.empty());
}

}  // namespace
