/*
 * Measures how long the engine takes to step a frame while many tasks run. Each task wraps an
 * endless coroutine that bumps a shared counter and yields, so none runs out and the load stays
 * the same from frame to frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"
#include "game/framework/tasks/Task.h"

namespace {

// Keeps steps by reference across suspensions, so the counter must outlive every task made from
// it.
engine::Routine Spin(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
    }
}

// One frame with 10,000 running tasks, each advancing its routine by one step.
void BM_StepTenThousandTasks(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    int steps = 0;
    std::vector<std::unique_ptr<game::Task>> tasks;
    for (int i = 0; i < 10000; ++i) {
        tasks.push_back(std::make_unique<game::Task>(Spin(steps), 0.f));
    }
    clock.Advance(1.0 / 60.0);
    engine.StepFrame();  // the first frame's pause
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.StepFrame();
    }
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepTenThousandTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
