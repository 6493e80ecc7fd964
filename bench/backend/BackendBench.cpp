#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Clock.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/net/JsonSliceParser.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/services/ServiceBindings.h"
#include "game/services/commands/StartupBatch.h"
#include "game/services/store/GetPurchasablePackagesCommand.h"
#include "tests/support/TempDir.h"

namespace {

std::string LeaderboardReply() {
    const char* root = std::getenv("PROJECT_ROOT");
    std::ifstream in(std::filesystem::path(root ? root : ".") /
                         "tests/framework/net/fuzz/corpus/good_leaderboard_200.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The six-command start-up batch built over a fresh save, prepared, serialised, signed and form-encoded.
void BM_BuildSignAndSerialiseStartupBatch(benchmark::State& state) {
    testing_support::TempDir dir;
    engine::ManualClock clock;
    engine::Engine engine(clock);
    game::LogManager::Enabled = false;
    game::StoredPrefs::Open(dir.path());
    game::Constants::SetPersistentDataPath(dir.path().string());
    game::BuildSettings::Set(game::BackendCaller::kSigningKeySetting, "bench-sign-key");
    game::ServiceBindings::Install();
    game::ServiceBindings::BindSaveFileUsers();
    game::BackendCaller::_user_id = 123456;
    game::BackendCaller::_token = "0123456789abcdef0123456789abcdef";
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto list = game::StartupBatch::Create(std::make_unique<game::GetPurchasablePackagesCommand>());
        list->Prepare();
        const auto envelope = game::BackendCaller::BuildEnvelope(list->GetJSONString());
        const std::string body = engine::net::HttpClient::EncodeForm(envelope.fields);
        bytes += body.size();
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    game::ServiceBindings::Uninstall();
    game::StoredPrefs::Close();
}
BENCHMARK(BM_BuildSignAndSerialiseStartupBatch)->Unit(benchmark::kMicrosecond);

// The 200-row leaderboard reply parsed at once and read into replies.
void BM_ParseLeaderboardDirect(benchmark::State& state) {
    const std::string text = LeaderboardReply();
    game::CommandList list;
    for (auto _ : state) {
        auto root = game::CommandReplies::ParseDirect(text);
        std::vector<game::CommandReply> replies;
        game::CommandReplies::ReadReplies(*root, list, replies);
        benchmark::DoNotOptimize(replies.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLeaderboardDirect)->Unit(benchmark::kMicrosecond);

// The same reply through the time-sliced parse with a slice budget in microseconds (a tenth of a 60 Hz
// frame, and a small one that forces many slices): the total time (goal: at most twice the direct
// parse), the slices it needed and the share of slices that ran past their budget.
void BM_ParseLeaderboardSliced(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string text = LeaderboardReply();
    const double budget = static_cast<double>(state.range(0)) / 1e6;
    game::CommandList list;
    std::int64_t slices = 0;
    std::int64_t overBudget = 0;
    for (auto _ : state) {
        game::JsonSliceParser parser(text);
        for (;;) {
            const auto start = Clock::now();
            const auto status = parser.Step(
                [&] { return std::chrono::duration<double>(Clock::now() - start).count() > budget; });
            // A slice may run one check interval past its budget.
            overBudget += std::chrono::duration<double>(Clock::now() - start).count() > budget * 1.5 ? 1 : 0;
            ++slices;
            if (status != game::JsonSliceParser::Status::Running) {
                break;
            }
        }
        std::vector<game::CommandReply> replies;
        game::CommandReplies::ReadReplies(parser.Root(), list, replies);
        benchmark::DoNotOptimize(replies.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["slices_per_parse"] =
        static_cast<double>(slices) / static_cast<double>(state.iterations());
    // Slices that ran well past the budget: preemption by the system shows here, the parse should not.
    state.counters["over_budget_pct"] = 100.0 * static_cast<double>(overBudget) / static_cast<double>(slices);
    state.counters["budget_ms"] = budget * 1000.0;
}
BENCHMARK(BM_ParseLeaderboardSliced)->Arg(1667)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
