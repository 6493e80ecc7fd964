// The home screen's top bar asks the lives service for the count and the timer text every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/framework/datastore/IDataService.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/time/TimeHelper.h"

namespace {

// Keeps nothing and answers each read with an empty value, so storage adds next to no work to the
// timed calls.
class NullStore final : public game::IDataService {
public:
    void Save() override {}
    void Load() override {}
    void SetValue(game::DataStoreKey, engine::nrbf::Value) override {}
    engine::nrbf::Value GetValue(game::DataStoreKey) override { return {}; }
    void RemoveAllData() override {}
    void ForceSave() override {}
    void Remove(game::DataStoreKey) override {}
};

// A save file in a temporary folder, the inventory and lives over it, and a clock moved a frame at a time.
class TopBar {
public:
    enum class Kind { Full, Refilling, Unlimited };

    // The order matters: the inventory is built on the persister, and LivesHelper is bound to
    // both. The clock sources are in place before the lives calls below, so those start from the
    // bar's own time.
    explicit TopBar(Kind kind) : engine_(clock_) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("bench-lives-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        persister_ = std::make_unique<game::DataPersister>(
            dir_.string(), game::DataPersister::Platform{nullptr, nullptr, &store_});
        inventory_ = std::make_unique<game::InventoryHelper>(*persister_, notifications_, store_);
        // The lambdas capture this and read the members at each call, so a change made by
        // NextFrame is seen by the next query.
        game::TimeHelper::SetClockSources([this] { return utc_; }, [this] { return realtime_; });
        game::LivesHelper::Bind(inventory_.get(), persister_.get(), &store_);
        // Two lives are spent so that some are missing and the refill timer has something to count
        // down.
        if (kind == Kind::Refilling) {
            game::LivesHelper::UseLive();
            game::LivesHelper::UseLive();
        } else if (kind == Kind::Unlimited) {
            game::LivesHelper::ActivateUnlimitedLives(6);
        }
    }
    // LivesHelper and TimeHelper are used through static calls and hold pointers or lambdas into
    // this object, so they are detached first. The inventory then goes before the persister it
    // refers to, and the folder last.
    ~TopBar() {
        game::LivesHelper::Bind(nullptr, nullptr, nullptr);
        game::TimeHelper::SetClockSources(nullptr, nullptr);
        inventory_.reset();
        persister_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void NextFrame() {
        // Both clocks move by the same frame: 166,667 ticks of 100 ns are about 16.67 ms, or 1/60
        // s.
        utc_ = utc_.AddTicks(166'667);
        realtime_ += 1.0 / 60.0;
    }

private:
    engine::ManualClock clock_;
    engine::Engine engine_;
    std::filesystem::path dir_;
    NullStore store_;
    game::NotificationCenter notifications_;
    std::unique_ptr<game::DataPersister> persister_;
    std::unique_ptr<game::InventoryHelper> inventory_;
    // A fixed start time makes every run begin from the same moment.
    engine::DateTime utc_{2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc};
    double realtime_ = 0.0;
};

void TopBarFrame(benchmark::State& state, TopBar::Kind kind) {
    TopBar bar(kind);
    for (auto _ : state) {
        bar.NextFrame();
        const bool unlimited = game::LivesHelper::HasUnlimitedLives();
        const int count = game::LivesHelper::GetLifeCount();
        // Only one of the two texts is built per frame, so the Unlimited run times a different
        // formatter from the Full and Refilling runs.
        std::string text =
            unlimited ? game::LivesHelper::TimeLeftForUnlimitedLives() : game::LivesHelper::TimeLeft();
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(text);
    }
}

void BM_LivesTopBarFull(benchmark::State& state) {
    TopBarFrame(state, TopBar::Kind::Full);
}
void BM_LivesTopBarRefilling(benchmark::State& state) {
    TopBarFrame(state, TopBar::Kind::Refilling);
}
void BM_LivesTopBarUnlimited(benchmark::State& state) {
    TopBarFrame(state, TopBar::Kind::Unlimited);
}

// Uses the same state as the Refilling run but asks for the count alone, so the difference between
// them is the unlimited check and the timer text.
void BM_LivesCountOnly(benchmark::State& state) {
    TopBar bar(TopBar::Kind::Refilling);
    for (auto _ : state) {
        bar.NextFrame();
        benchmark::DoNotOptimize(game::LivesHelper::GetLifeCount());
    }
}

BENCHMARK(BM_LivesTopBarFull);
BENCHMARK(BM_LivesTopBarRefilling);
BENCHMARK(BM_LivesTopBarUnlimited);
BENCHMARK(BM_LivesCountOnly);

}  // namespace
