// A whole volley of balls on a full board, headless and without drawing: from the shot to the last
// ball home. Reports the machine time per volley and per logic frame (one fixed step each).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/level/board/BoardManager.h"
#include "game/services/data/LevelData.h"
#include "tests/support/level/BoardSimulator.h"

namespace {

// Every cell of the visible rows holds a brick too tough to break, so the board stays full.
game::LevelData FullBoard(int width, int rows, int balls) {
    game::LevelData level;
    level.index = 99;
    level.width = width;
    level.ballCount = balls;
    const int columns = width > 9 ? 17 : 9;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            level.tiles.emplace_back(0, 100000, 0, 0);
        }
    }
    level.height = rows;
    return level;
}

void Volley(benchmark::State& state, int width, int rows) {
    const int balls = static_cast<int>(state.range(0));
    testing_support::BoardSimulator sim;
    long long frames = 0;
    long long volleys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.Load(FullBoard(width, rows, balls));
        state.ResumeTiming();
        sim.Fire(63.f);
        const auto turn = sim.RunUntilTurnEnds(600.0);
        frames += turn.frames;
        ++volleys;
        if (!turn.ended) {
            state.SkipWithError("the volley did not end");
            break;
        }
    }
    state.counters["frames_per_volley"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(volleys));
    // Seconds of machine time per logic frame.
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_VolleyNormalBoard(benchmark::State& state) {
    Volley(state, 9, 8);
}
void BM_VolleySmallBoard(benchmark::State& state) {
    Volley(state, 17, 17);
}

BENCHMARK(BM_VolleyNormalBoard)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolleySmallBoard)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
