/*
 * Times reading the biggest level file in two ways: loading, parsing and checking it on every
 * iteration, or parsing text that was loaded once beforehand. Both benchmarks pick the file
 * through the same search, which runs before the timed loop, and skip with an error when there is
 * nothing to read.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "game/services/data/LevelDataJson.h"

namespace {

// The largest shipped level file, found by size so the benchmark follows the content.
std::string LargestLevelPath(const engine::Resources& resources) {
    std::string best;
    std::uintmax_t bestSize = 0;
    for (int n = 1; n <= 200; ++n) {
        auto file = resources.Find("LevelData/Levels/" + std::to_string(n));
        if (!file)
            continue;
        std::error_code ec;
        auto size = std::filesystem::file_size(*file, ec);
        // On failure file_size sets ec and returns the largest uintmax_t, so without the !ec test
        // an unreadable file would win. The strict > means the lowest number wins a tie and an
        // empty file is never chosen.
        if (!ec && size > bestSize) {
            bestSize = size;
            best = "LevelData/Levels/" + std::to_string(n);
        }
    }
    return best;
}

void BM_ReadAndParseLargestLevel(benchmark::State& state) {
    engine::Resources resources(engine::Resources::DefaultAssetsRoot());
    const std::string path = LargestLevelPath(resources);
    if (path.empty()) {
        state.SkipWithError("no level files found");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = resources.LoadText(path);
        auto level = game::LevelDataJson::Parse(*text);
        bool playable = level && game::LevelDataJson::Check(*level).empty();
        benchmark::DoNotOptimize(playable);
        bytes += text->size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(path);
}
BENCHMARK(BM_ReadAndParseLargestLevel)->Unit(benchmark::kMicrosecond);

// Leaves out Check as well as the load, so the gap to the benchmark above is not file reading
// alone.
void BM_ParseLargestLevelFromCachedText(benchmark::State& state) {
    engine::Resources resources(engine::Resources::DefaultAssetsRoot());
    auto text = resources.LoadText(LargestLevelPath(resources));
    if (!text) {
        state.SkipWithError("no level files found");
        return;
    }
    for (auto _ : state) {
        auto level = game::LevelDataJson::Parse(*text);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_ParseLargestLevelFromCachedText)->Unit(benchmark::kMicrosecond);

}  // namespace
