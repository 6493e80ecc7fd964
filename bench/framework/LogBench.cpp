/*
 * Times LogManager::Debug calls that each pass two arguments, with the log pointed at a new
 * temporary folder that is deleted afterwards.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace {

// The main thread's cost of one line while the writer thread drains the batches to disk.
void BM_LogManagerDebug(benchmark::State& state) {
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("bbbench-log-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    // Ends any logging already running, so that Init starts over with the new folder.
    game::LogManager::Shutdown();
    game::LogManager::SetDataFolder(folder);
    game::LogManager::Init();
    int i = 0;
    for (auto _ : state) {
        game::LogManager::Debug(game::LogTags::IO, "FileIoHelper > WriteAllBytes file: {0} - bytes: {1}",
                                "persist.dat", ++i);
    }
    // Comes before remove_all, so the logger is done with the folder when it is deleted.
    game::LogManager::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LogManagerDebug)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
